/*
 * Wraps a Windows thread whose entry point is ThreadProc and whose parameter is the Thread object
 * itself. ThreadProc runs Execute, ignores any exception it throws, and then deletes the object if
 * FreeOnTerminate was set.
 */
#include "winkit/thread.h"

#include <stdexcept>

namespace winkit {

Thread::Thread() {
    DWORD id = 0;
    // The thread starts suspended, so Execute cannot run before Resume, which comes after a
    // derived object is fully constructed.
    handle_.reset(CreateThread(nullptr, 0, &Thread::ThreadProc, this, CREATE_SUSPENDED, &id));
    if (!handle_) throw std::runtime_error("Cannot create a thread");
}

Thread::~Thread() = default;

void Thread::Resume() { ResumeThread(handle_.get()); }

bool Thread::WaitFor(DWORD milliseconds) const {
    return WaitForSingleObject(handle_.get(), milliseconds) == WAIT_OBJECT_0;
}

DWORD WINAPI Thread::ThreadProc(LPVOID param) {
    auto* self = static_cast<Thread*>(param);
    try {
        self->Execute();
    } catch (...) {
        // A worker has nobody to report to; it just ends.
    }
    // After this delete, self must not be touched.
    if (self->freeOnTerminate_) delete self;
    return 0;
}

}  // namespace winkit
