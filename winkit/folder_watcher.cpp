// Design note.
//
// Two threads. SetRoot, on the creating thread, opens the folder's change
// notification itself, so that a change made after it returns is never missed,
// and hands the handle to the worker. The worker waits on three handles: the
// stop event, the "new root" event and the notification. When the folder
// changes it re-arms the notification first, then posts one report to a
// message-only window of the creating thread and waits until that thread has
// made the change call (the "done" event) or until it is told to stop.
//
// Re-arming before the call is what keeps changes made during the call (the
// handler's own deletions among them): the re-armed notification is signalled
// by them and they are reported once the call has returned. Wine forgets a
// change made between a signal and the re-arm, so the order matters; whatever
// happened before the re-arm is seen by the caller's own look at the folder.
//
// The worker never blocks on the creating thread without the stop event in
// its wait, so the destructor only sets that event and joins: no deadlock, and
// no need to pump messages (which would run other threads' sends into a
// half-destroyed owner). A report still queued then dies with the window.
//
// Only the handed-over handle is shared, under a lock; the events are set and
// waited on, and everything else belongs to one thread.
#include "winkit/folder_watcher.h"

#include "winkit/application.h"
#include "winkit/thread.h"
#include "winkit/wide_text.h"

#include <mutex>
#include <stdexcept>

namespace winkit {

namespace {
constexpr char kWindowClass[] = "KestrelFolderWatcher";
constexpr UINT kReportMessage = WM_APP + 1;

UniqueHandle MakeEvent(bool manualReset) {
    UniqueHandle event(CreateEventA(nullptr, manualReset, FALSE, nullptr));
    if (!event) throw std::runtime_error("Cannot create an event");
    return event;
}

// Letter case ignored as the file system ignores it: ordinal, no linguistic folding.
bool SamePath(const std::string& a, const std::string& b) {
    const std::wstring wa = AnsiToWide(a), wb = AnsiToWide(b);
    return CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(), static_cast<int>(wb.size()),
                                TRUE) == CSTR_EQUAL;
}
}  // namespace

struct FolderWatcher::Shared {
    HWND window = nullptr;
    UniqueHandle stop = MakeEvent(true);
    UniqueHandle rootChanged = MakeEvent(false);
    UniqueHandle done = MakeEvent(true);
    std::mutex lock;
    UniqueChangeHandle handedOver;  // the newest root's notification, until the worker takes it
};

class FolderWatcher::Worker : public Thread {
public:
    explicit Worker(Shared& shared) : shared_(shared) {}

    void Terminate() override {
        Thread::Terminate();
        SetEvent(shared_.stop.get());
    }

protected:
    void Execute() override {
        UniqueChangeHandle change;
        for (;;) {
            const HANDLE waits[] = {shared_.stop.get(), shared_.rootChanged.get(), change.get()};
            const DWORD count = change ? 3 : 2;
            const DWORD woke = WaitForMultipleObjects(count, waits, FALSE, INFINITE);
            if (woke == WAIT_OBJECT_0 + 1) {
                std::lock_guard<std::mutex> lock(shared_.lock);
                change = std::move(shared_.handedOver);
                continue;
            }
            // The stop event, or a failed wait that would only spin.
            if (woke != WAIT_OBJECT_0 + 2) return;
            // A notification that cannot be re-armed stays signalled: drop it rather than report forever.
            if (!FindNextChangeNotification(change.get())) change.reset();
            if (!HandOver()) return;
        }
    }

private:
    // False when the watcher is stopping.
    bool HandOver() {
        ResetEvent(shared_.done.get());
        // A report that cannot be queued is dropped; the next change reports again.
        if (!PostMessageA(shared_.window, kReportMessage, 0, 0)) return !Terminated();
        const HANDLE waits[] = {shared_.stop.get(), shared_.done.get()};
        return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
    }

    Shared& shared_;
};

FolderWatcher::FolderWatcher(DWORD filter, bool watchSubTree, std::function<void()> onChange)
    : filter_(filter), watchSubTree_(watchSubTree), onChange_(std::move(onChange)), shared_(std::make_unique<Shared>()) {
    WNDCLASSA existing{};
    if (!GetClassInfoA(App().Instance(), kWindowClass, &existing)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &FolderWatcher::WindowProc;
        wc.hInstance = App().Instance();
        wc.lpszClassName = kWindowClass;
        RegisterClassA(&wc);
    }
    window_.reset(CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, App().Instance(),
                                  nullptr));
    if (!window_) throw std::runtime_error("Cannot create the folder watcher's window");
    SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    shared_->window = window_.get();
    worker_ = std::make_unique<Worker>(*shared_);
    worker_->Resume();
}

FolderWatcher::~FolderWatcher() {
    worker_->Terminate();
    worker_->WaitFor(INFINITE);
    worker_.reset();
    SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
    window_.reset();
}

void FolderWatcher::SetRoot(const std::string& root) {
    if (SamePath(root, root_)) return;
    root_ = root;
    UniqueChangeHandle change;
    if (!root.empty()) change.reset(FindFirstChangeNotificationA(root.c_str(), watchSubTree_, filter_));
    {
        std::lock_guard<std::mutex> lock(shared_->lock);
        shared_->handedOver = std::move(change);
    }
    SetEvent(shared_->rootChanged.get());
}

void FolderWatcher::MakeChangeCall() {
    // The worker waits for this event whatever the call does, errors included.
    struct SignalDone {
        HANDLE event;
        ~SignalDone() { SetEvent(event); }
    } signal{shared_->done.get()};
    try {
        if (onChange_) onChange_();
    } catch (const std::exception& e) {
        App().ShowException(e);
    }
}

LRESULT CALLBACK FolderWatcher::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FolderWatcher*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == kReportMessage && self) {
        self->MakeChangeCall();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace winkit
