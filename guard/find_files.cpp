/*
 * Lists files under a folder recursively, running the message loop once per entry so the main
 * window keeps answering during a long listing.
 */
#include "guard/find_files.h"

#include "winkit/application.h"
#include "winkit/unique.h"

#include <windows.h>

void FindFiles(std::string folder, std::string mask, std::vector<std::string>& list) {
    // Without a folder the pattern would be "\" + mask: the root of the current drive.
    if (folder.empty()) return;
    if (mask.empty()) mask = "*.*";
    // A folder given with or without its trailing backslash gives the same paths.
    if (folder.back() != '\\') folder += '\\';
    WIN32_FIND_DATAA entry;
    winkit::UniqueFindHandle find(FindFirstFileA((folder + mask).c_str(), &entry));
    if (!find) return;
    do {
        winkit::App().ProcessMessages();
        const std::string name = entry.cFileName;
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            list.push_back(folder + name);
        } else if (name != "." && name != "..") {
            FindFiles(folder + name + "\\", mask, list);
        }
    } while (FindNextFileA(find.get(), &entry));
}
