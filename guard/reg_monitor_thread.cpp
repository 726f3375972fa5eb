// Threads: the controller creates the monitor on the main thread and asks it to stop from
// FormDestroy. The monitor's own thread makes the registrations and waits on them; a wait takes at
// most 64 handles, so it serves the first 63 rows (the 64th handle is the stop event) and starts
// one more thread like itself for the rest, which does the same. Every thread sends its changes
// with the row's own watch index, so the index keeps its meaning however the rows are shared out.
//
// A thread renews a row's notification before it sends: the send blocks until the handler and its
// warnings are done, and a change made meanwhile must signal again. Workers touch no snapshot and
// no window; the blocking send is their only hand-over. Handlings of two threads can nest while a
// warning is open; the comparison is written for that.
//
// Stopping never blocks the main thread: Terminate only signals the stop event, which every wait
// includes, and returns. A thread still blocked in a send when the program ends goes with the process.
#include "guard/reg_monitor_thread.h"

#include "guard/messages.h"
#include "guard/root_key_names.h"

#include <stdexcept>

namespace {
constexpr size_t kRowsPerThread = MAXIMUM_WAIT_OBJECTS - 1;

std::shared_ptr<const winkit::UniqueHandle> MakeStopEvent() {
    // Unnamed, like every event of the monitor: a named one could be taken or signalled by any process.
    auto stop = std::make_shared<winkit::UniqueHandle>(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!*stop) throw std::runtime_error("Cannot create an event");
    return stop;
}
}  // namespace

TRegMonitorThread::TRegMonitorThread(TWatchList watchedKeys)
    : TRegMonitorThread(std::move(watchedKeys), 0, MakeStopEvent()) {}

TRegMonitorThread::TRegMonitorThread(TWatchList rows, size_t firstIndex, SharedEvent stop)
    : rows_(std::move(rows)), firstIndex_(firstIndex), stop_(std::move(stop)) {}

void TRegMonitorThread::Terminate() {
    Thread::Terminate();
    SetEvent(stop_->get());
}

void TRegMonitorThread::Execute() {
    StartNextGroup();
    try {
        OpenWatches();
        WaitForChanges();
    } catch (...) {
        // Out of resources: this thread's rows go unwatched; the program and the other threads go on.
    }
    // The controller holds the first thread until it asks it to stop, and with FreeOnTerminate the
    // object goes when the body returns: so the body returns only after the stop request.
    WaitForSingleObject(stop_->get(), INFINITE);
}

void TRegMonitorThread::StartNextGroup() {
    if (rows_.size() <= kRowsPerThread) return;
    try {
        TWatchList rest(rows_.begin() + kRowsPerThread, rows_.end());
        auto* next = new TRegMonitorThread(std::move(rest), firstIndex_ + kRowsPerThread, stop_);
        next->TargetWindow = TargetWindow;
        next->SetFreeOnTerminate(true);
        next->Resume();
    } catch (const std::exception&) {
        // Without another thread the rows beyond this one's share go unwatched.
    }
    rows_.resize(kRowsPerThread);
}

void TRegMonitorThread::OpenWatches() {
    watches_.reserve(rows_.size());
    for (const WatchRow& row : rows_) {
        watches_.emplace_back(RootKeyFromName(row.rootName), row.keyPath);
        watches_.back().Arm();
    }
}

void TRegMonitorThread::WaitForChanges() {
    std::vector<HANDLE> handles;
    std::vector<size_t> rowOfHandle;
    while (!Terminated()) {
        // Rebuilt each time: every arming brings a new event.
        handles.assign(1, stop_->get());
        rowOfHandle.assign(1, 0);
        for (size_t i = 0; i < watches_.size(); ++i) {
            if (!watches_[i].Event()) continue;
            handles.push_back(watches_[i].Event());
            rowOfHandle.push_back(i);
        }
        const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
        const DWORD slot = result - WAIT_OBJECT_0;
        if (slot == 0) return;
        // A wait that fails fails again at once: stop serving rather than spin.
        if (slot >= handles.size()) return;
        const size_t row = rowOfHandle[slot];
        if (watches_[row].Arm())
            SendMessageA(TargetWindow, WM_REGCHANGE, static_cast<WPARAM>(firstIndex_ + row + 1), 0);
    }
}
