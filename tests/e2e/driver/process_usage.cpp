/*
 * Measures another process's resources: handles by counting its entries in the system-wide handle
 * list read through NtQuerySystemInformation, threads by walking a tool-help thread snapshot, and
 * memory through GetProcessMemoryInfo. Each part is filled on its own, so memory and thread
 * figures can be set even when ok is false.
 */
#include "e2e/driver/process_usage.h"

#include "winkit/unique.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <vector>

namespace e2e {

namespace {
// The layout of the handle list (information class 16), which the SDK does not declare.
struct HandleEntry {
    USHORT ownerPid;
    USHORT backTraceIndex;
    UCHAR objectType;
    UCHAR attributes;
    USHORT handle;
    PVOID object;
    ULONG grantedAccess;
};
struct HandleList {
    ULONG count;
    // A count followed by that many entries; the array is sized from the buffer, not from the one
    // element declared.
    HandleEntry entries[1];
};
constexpr ULONG kSystemHandleInformation = 16;
// The status that means the buffer was too small for the list.
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

bool CountHandles(DWORD pid, size_t* count) {
    using QueryFn = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return false;
    // Starts at 1 MiB (1048576 bytes).
    std::vector<char> buffer(1 << 20);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const LONG status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch) {
            // Grows to the larger of double and needed plus 4096: with 1 MiB and needed 3 MiB it
            // becomes 3 MiB + 4096; the list can grow between calls, hence the slack.
            buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status != 0) return false;
        const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
        *count = 0;
        // The list keeps only the low 16 bits of a process id.
        for (ULONG i = 0; i < list->count; ++i)
            if (list->entries[i].ownerPid == static_cast<USHORT>(pid)) ++*count;
        return true;
    }
    // After 8 too-small answers the count is given up.
    return false;
}
}  // namespace

ProcessUsage ReadProcessUsage(HANDLE process, DWORD pid) {
    ProcessUsage usage;
    usage.ok = CountHandles(pid, &usage.handles);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        // Bytes to KiB with the remainder dropped: 5000 bytes give 4.
        usage.workingSetKb = counters.WorkingSetSize / 1024;
        usage.privateKb = counters.PagefileUsage / 1024;
    }
    winkit::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    // The snapshot lists threads of every process, so each entry is filtered by owner id.
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
        if (entry.th32OwnerProcessID == pid) ++usage.threads;
    return usage;
}

}  // namespace e2e
