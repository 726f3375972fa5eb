#pragma once
#include "guard/short_array.h"

#include <string>

// Asks about every shortcut of Startup folder index (1 all users, 2 current
// user) at folder that fresh lists and accepted does not, deletes the denied
// ones, and replaces only that folder's entries in accepted: with fresh's less
// the denied ones once something was allowed, with fresh's when nothing was new.
// fresh is read once at the start, so a nested snapshot into it cannot slip
// unasked shortcuts into accepted.
void CompareStartupFolder(int index, const std::string& folder, TShortArray& accepted, const TShortArray& fresh);

