#pragma once
// A worker thread object: created suspended, started by Resume, asked to stop
// by Terminate. With FreeOnTerminate set, the object deletes itself when its
// body returns, so its creator may forget it.
#include "winkit/unique.h"

#include <atomic>

namespace winkit {

class Thread {
public:
    Thread();
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Resume();
    // Sets the stop request; the body decides when to look at it.
    virtual void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
    HANDLE Handle() const { return handle_.get(); }
    // Waits for the body to return; only for threads that do not free themselves.
    bool WaitFor(DWORD milliseconds) const;

protected:
    virtual void Execute() = 0;

private:
    static DWORD WINAPI ThreadProc(LPVOID param);

    UniqueHandle handle_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> freeOnTerminate_{false};
};

}  // namespace winkit
