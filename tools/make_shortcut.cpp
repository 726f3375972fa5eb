// Makes a shell link the way an installer does: make_shortcut LINK TARGET
// Used by the demo to drop a Startup shortcut from outside Kestrel.
#include "winkit/com_apartment.h"
#include "winkit/unique.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_shortcut LINK TARGET\n");
        return 2;
    }
    winkit::ComApartment com;
    winkit::ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.put_void())))
        return 1;
    link->SetPath(argv[2]);
    winkit::ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return 1;
    std::wstring path(MAX_PATH, L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path.data(), MAX_PATH);
    if (n <= 0) return 1;
    return SUCCEEDED(file->Save(path.c_str(), TRUE)) ? 0 : 1;
}
