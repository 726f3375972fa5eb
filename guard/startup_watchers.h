#pragma once
#include "winkit/folder_watcher.h"

#include <functional>
#include <memory>

// File names, attributes, sizes and write times of the folder itself, not of its sub-folders.
constexpr DWORD kStartupChangeFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES |
                                       FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

// A watcher of one Startup folder; it watches nothing until the first snapshot gives it its folder.
std::unique_ptr<winkit::FolderWatcher> MakeStartupWatcher(std::function<void()> onChange);
