/*
 * Makes the watchers of both Startup folders and turns each folder's change into a blocking
 * WM_STARTUPCHANGE carrying that folder's index.
 */
#include "guard/startup_watchers.h"

#include "guard/main_form.h"
#include "guard/messages.h"

std::unique_ptr<winkit::FolderWatcher> MakeStartupWatcher(std::function<void()> onChange) {
    return std::make_unique<winkit::FolderWatcher>(kStartupChangeFilter, false, std::move(onChange));
}

void TfOzmiKestrelMain::SCN1Change() { SendMessageA(Handle(), WM_STARTUPCHANGE, 1, 0); }

void TfOzmiKestrelMain::SCN2Change() { SendMessageA(Handle(), WM_STARTUPCHANGE, 2, 0); }
