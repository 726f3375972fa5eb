#pragma once
#include "guard/short_array.h"

// The shortcut files (*.lnk) of both folders, folder 1 first, each recorded with
// the folder's path and the file's bare name. Runs the message loop while it lists.
TShortArray TakeShortSnapshot(const TStartupDirs& dirs);
