#pragma once
// The registry monitor: reports each change under a watched key to the main window as
// WM_REGCHANGE with the row's 1-based watch index, and waits until it has been handled.
#include "guard/reg_watch.h"
#include "guard/watch_list.h"
#include "winkit/thread.h"
#include "winkit/unique.h"

#include <memory>
#include <vector>

class TRegMonitorThread : public winkit::Thread {
public:
    // Created suspended, with a copy of the watch list. Throws when it cannot be made.
    explicit TRegMonitorThread(TWatchList watchedKeys);

    // Receives WM_REGCHANGE; set before Resume and not changed afterwards.
    HWND TargetWindow = nullptr;

    // Sets the stop request and wakes every thread of the monitor; does not wait for them.
    void Terminate() override;

protected:
    void Execute() override;

private:
    using SharedEvent = std::shared_ptr<const winkit::UniqueHandle>;
    TRegMonitorThread(TWatchList rows, size_t firstIndex, SharedEvent stop);

    void StartNextGroup();
    void OpenWatches();
    void WaitForChanges();

    TWatchList rows_;    // this thread's rows first; rows beyond a thread's share go to the next thread
    size_t firstIndex_;  // 0-based watch index of rows_[0]
    SharedEvent stop_;
    std::vector<RegWatch> watches_;
};
