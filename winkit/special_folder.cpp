#include "winkit/special_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

namespace winkit {

std::string GetSpecialFolderPath(int csidl) {
    char buffer[MAX_PATH + 1] = {};
    // S_FALSE (a folder that does not exist yet) still gives its path.
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

}  // namespace winkit
