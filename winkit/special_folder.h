#pragma once
#include <string>

namespace winkit {

// The path of a shell special folder (a CSIDL_* id) as the shell gives it, or
// the empty string when the look-up fails.
std::string GetSpecialFolderPath(int csidl);

}  // namespace winkit
