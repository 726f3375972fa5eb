/*
 * Writes the value again every round of a 300 ms wait until a warning shows, the deadline passes
 * or Kestrel exits.
 */
#include "e2e/driver/first_warning.h"

#include "e2e/driver/scratch_key.h"
#include "e2e/driver/warnings.h"

namespace e2e {

HWND WriteUntilWarned(const KestrelProcess& kestrel, const std::string& keyPath, const std::string& name,
                      const std::string& data, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    // A do-while, so even a zero timeout gets one write and one look.
    do {
        WriteString(keyPath, name, data);
        if (HWND dialog = WaitForWarning(kestrel, 300)) return dialog;
    } while (GetTickCount64() < end && kestrel.Running());
    return nullptr;
}

}  // namespace e2e
