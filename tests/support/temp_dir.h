/*
 * Gives a test its own freshly created folder under the temp path, builds file paths in it and
 * writes files there, and deletes the whole tree when the TempDir is destroyed. Folder names
 * combine the process id with a counter shared by every TempDir in the process. Copying is
 * deleted, so only one object ever removes a folder.
 */
#pragma once
// A folder of the test's own under the Windows temp folder, removed with its content.
#include <windows.h>

#include <fstream>
#include <string>

namespace testsupport {

// Walks the tree depth-first, emptying each folder before removing it. Attributes are reset first
// so that read-only files can be deleted. Failures are ignored.
inline void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            // Skipping these entries keeps the walk from recursing into the folder itself or its
            // parent.
            if (name == "." || name == "..") continue;
            std::string path = dir + "\\" + name;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else DeleteFileA(path.c_str());
        } while (FindNextFileA(find, &fd));
        FindClose(find);
    }
    RemoveDirectoryA(dir.c_str());
}

class TempDir {
public:
    TempDir() {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        // The shared counter is incremented atomically. If CreateDirectoryA fails, for example
        // because a folder with that name is left from an earlier run with the same process id,
        // the loop tries the next number.
        static LONG counter = 0;
        for (;;) {
            path_ = std::string(base) + "kestrel-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(InterlockedIncrement(&counter));
            if (CreateDirectoryA(path_.c_str(), nullptr)) break;
        }
    }
    ~TempDir() { RemoveTree(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    std::string Write(const std::string& name, const std::string& content) const {
        std::string path = File(name);
        // Binary mode writes the content byte for byte, so "MZ" gives a 2-byte file. The temporary
        // stream closes at the end of the statement, so the file is complete when the path is
        // returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::string path_;
};

}  // namespace testsupport
