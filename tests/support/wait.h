#pragma once
// Waiting for a condition with a generous bound, never a fixed sleep.
#include <windows.h>

namespace testsupport {

constexpr DWORD kGenerousMs = 20000;

template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = kGenerousMs, DWORD pollMs = 5) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(pollMs);
    }
}

}  // namespace testsupport
