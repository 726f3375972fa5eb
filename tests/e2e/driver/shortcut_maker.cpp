/*
 * Creates shell links as setup programs do: each call opens a COM apartment, creates the shell
 * link object, sets either a target path or a folder's item id list, and saves it through
 * IPersistFile, and any failed HRESULT throws. Leftovers records paths and removes them in its
 * destructor.
 */
#include "e2e/driver/shortcut_maker.h"

#include "winkit/com_apartment.h"
#include "winkit/com_error.h"
#include "winkit/special_folder.h"
#include "winkit/unique.h"
#include "winkit/wide_text.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace e2e {

namespace {
void Save(IShellLinkA* link, const std::string& linkPath) {
    winkit::ComPtr<IPersistFile> file;
    winkit::ThrowIfFailed(link->QueryInterface(IID_IPersistFile, file.put_void()));
    // The path is converted to wide chars, which IPersistFile needs; TRUE makes the file the
    // link's current one.
    winkit::ThrowIfFailed(file->Save(winkit::AnsiToWide(linkPath).c_str(), TRUE));
}

void NewLink(winkit::ComPtr<IShellLinkA>& link) {
    winkit::ThrowIfFailed(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.put_void()));
}
}  // namespace

std::string SpecialFolder(int csidl) { return winkit::GetSpecialFolderPath(csidl); }

void MakeShortcut(const std::string& linkPath, const std::string& target) {
    winkit::ComApartment com;
    // Declared after the apartment, so the link is released before the apartment closes.
    winkit::ComPtr<IShellLinkA> link;
    NewLink(link);
    winkit::ThrowIfFailed(link->SetPath(target.c_str()));
    Save(link.get(), linkPath);
}

void MakeShortcutToShellFolder(const std::string& linkPath, int csidl) {
    winkit::ComApartment com;
    LPITEMIDLIST items = nullptr;
    winkit::ThrowIfFailed(SHGetSpecialFolderLocation(nullptr, csidl, &items));
    winkit::ComPtr<IShellLinkA> link;
    NewLink(link);
    const HRESULT set = link->SetIDList(items);
    // Freed before the result is checked, so a failed SetIDList leaves no item list behind.
    CoTaskMemFree(items);
    winkit::ThrowIfFailed(set);
    Save(link.get(), linkPath);
}

Leftovers::~Leftovers() {
    // Newest first, so a folder is empty by the time its turn comes.
    for (auto it = paths_.rbegin(); it != paths_.rend(); ++it) {
        const DWORD attributes = GetFileAttributesA(it->c_str());
        // Paths already gone are skipped.
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Fails while the folder is not empty; the result is ignored.
            RemoveDirectoryA(it->c_str());
        } else {
            // Clears read-only and other attributes that could block the delete.
            SetFileAttributesA(it->c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(it->c_str());
        }
    }
}

std::string Leftovers::Add(std::string path) {
    paths_.push_back(path);
    // Returns the path so a test can record and use it in one expression.
    return path;
}

}  // namespace e2e
