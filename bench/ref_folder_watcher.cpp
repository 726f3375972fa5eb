// Reference for the latency benchmark: waits on one folder's change
// notification and opens a message box; watches again after the box.
//   ref_folder_watcher FOLDER
#include "winkit/unique.h"

#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    winkit::UniqueChangeHandle change(FindFirstChangeNotificationA(argv[1], FALSE, 0x1D));
    if (!change) return 1;
    for (;;) {
        if (WaitForSingleObject(change.get(), INFINITE) != WAIT_OBJECT_0) return 1;
        MessageBoxA(nullptr, "changed", "RefWatcher", MB_OK);
        FindNextChangeNotification(change.get());
    }
}
