#include "guard/shortcut_target.h"

#include "winkit/com_error.h"
#include "winkit/unique.h"
#include "winkit/wide_text.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

namespace {
bool IsExistingFile(const std::string& path) {
    WIN32_FIND_DATAA data;
    winkit::UniqueFindHandle find(FindFirstFileA(path.c_str(), &data));
    return find && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

std::string GetShortcutTarget(const std::string& path) {
    if (!IsExistingFile(path)) return {};
    winkit::ComPtr<IUnknown> object;
    winkit::ThrowIfFailed(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                           IID_IUnknown, object.put_void()));
    winkit::ComPtr<IPersistFile> file;
    winkit::ThrowIfFailed(object->QueryInterface(IID_IPersistFile, file.put_void()));
    winkit::ComPtr<IShellLinkA> link;
    winkit::ThrowIfFailed(object->QueryInterface(IID_IShellLinkA, link.put_void()));
    // The path came from the file system in the system's ANSI code page; the thread's code page (Russian
    // here) would name another file on a system with another one. A file that does not load leaves the
    // object empty, and GetPath then gives nothing.
    file->Load(winkit::AnsiToWide(path).c_str(), STGM_READ);
    char target[MAX_PATH + 1] = {};
    WIN32_FIND_DATAA data;
    link->GetPath(target, MAX_PATH, &data, SLGP_UNCPRIORITY);
    return std::string(target, strnlen(target, sizeof target));
}
