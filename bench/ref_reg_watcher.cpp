// Reference for the latency benchmark: the least a guard can do. Waits on one
// key's change notification and opens a message box; re-arms after the box.
//   ref_reg_watcher KEY_PATH   (below HKEY_CURRENT_USER)
#include "winkit/unique.h"

#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    winkit::UniqueHkey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, argv[1], 0, KEY_READ, key.put()) != ERROR_SUCCESS) return 1;
    winkit::UniqueHandle changed(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    for (;;) {
        ResetEvent(changed.get());
        RegNotifyChangeKeyValue(key.get(), TRUE, REG_NOTIFY_CHANGE_LAST_SET, changed.get(), TRUE);
        if (WaitForSingleObject(changed.get(), INFINITE) != WAIT_OBJECT_0) return 1;
        MessageBoxA(nullptr, "changed", "RefWatcher", MB_OK);
    }
}
