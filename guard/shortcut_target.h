#pragma once
#include <string>

// The target path stored in a shell link file, network (UNC) form first, or the
// empty string when there is none to read: no file, a folder, a file that is
// empty, half written or no link, a target outside the file system. The link is
// never resolved and no window is shown. Needs COM on the calling thread;
// throws when the shell link object cannot be created.
std::string GetShortcutTarget(const std::string& path);
