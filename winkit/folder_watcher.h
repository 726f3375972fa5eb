#pragma once
// Watches one folder for changes and makes a change call on the thread that
// created the watcher, one call at a time. A report says only that something
// changed; the caller looks at the folder again.
#include "winkit/unique.h"

#include <functional>
#include <memory>
#include <string>

namespace winkit {

class FolderWatcher {
public:
    // filter: FILE_NOTIFY_CHANGE_* flags. The creating thread must run a message
    // loop: onChange is called from it. Nothing is watched until SetRoot.
    FolderWatcher(DWORD filter, bool watchSubTree, std::function<void()> onChange);
    // Stops the watching thread, also while it waits for a change call; no call is made afterwards.
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    const std::string& Root() const { return root_; }
    // The same path in another letter case changes nothing; another path switches
    // the watch, which covers every change made after the call returns. An empty
    // path, or a folder that cannot be watched, gives no reports.
    void SetRoot(const std::string& root);

private:
    struct Shared;
    class Worker;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void MakeChangeCall();

    DWORD filter_;
    bool watchSubTree_;
    std::function<void()> onChange_;
    std::string root_;
    std::unique_ptr<Shared> shared_;
    UniqueHwnd window_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace winkit
