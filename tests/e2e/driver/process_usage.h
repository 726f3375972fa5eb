#pragma once
// What another process holds, read in ways that work under Wine as well as on Windows: there
// GetProcessHandleCount of another process gives 0 and PrivateUsage stays 0.
#include <windows.h>

#include <cstddef>

namespace e2e {

struct ProcessUsage {
    size_t handles = 0;       // entries of the system handle list owned by the process
    size_t threads = 0;       // tool-help thread list
    size_t workingSetKb = 0;  // GetProcessMemoryInfo
    size_t privateKb = 0;     // commit charge (PagefileUsage, which Windows also reports as PrivateUsage)
    bool ok = false;          // false when the handle list could not be read
};

ProcessUsage ReadProcessUsage(HANDLE process, DWORD pid);

}  // namespace e2e
