/*
 * Finds Kestrel's TfWarn dialogs among the process's top-level windows, reads their labels by
 * control id and answers them with real keystrokes or the close box. NextWarning chains the wait,
 * the read and the answer for the common case.
 */
#include "e2e/driver/warnings.h"

#include "e2e/driver/input.h"
#include "support/wait.h"
#include "ui/warn_ids.h"

namespace e2e {

namespace {
HWND NewestWarning(const KestrelProcess& kestrel) {
    // Older dialogs are disabled while a newer one is up.
    for (HWND w : kestrel.Windows("TfWarn"))
        if (IsWindowVisible(w) && IsWindowEnabled(w)) return w;
    return nullptr;
}
}  // namespace

HWND WaitForWarning(const KestrelProcess& kestrel, DWORD timeoutMs) {
    HWND found = nullptr;
    testsupport::WaitUntil([&] {
        found = NewestWarning(kestrel);
        // Also ends when Kestrel has exited, so a crash does not cost the full timeout.
        return found != nullptr || !kestrel.Running();
    }, timeoutMs);
    return found;
}

int VisibleWarningCount(const KestrelProcess& kestrel) {
    int count = 0;
    for (HWND w : kestrel.Windows("TfWarn"))
        if (IsWindowVisible(w)) ++count;
    return count;
}

Warning ReadWarning(HWND dialog) {
    Warning w;
    w.window = dialog;
    w.location = WindowText(ChildById(dialog, warn_ids::kLRasp));
    w.address = WindowText(ChildById(dialog, warn_ids::kLAddr));
    w.name = WindowText(ChildById(dialog, warn_ids::kLName));
    w.object = WindowText(ChildById(dialog, warn_ids::kLObj));
    return w;
}

bool AnswerWarning(HWND dialog, Answer answer, DWORD timeoutMs) {
    HWND allow = ChildById(dialog, warn_ids::kButton1);
    // Keys only reach the dialog once it has put the focus on its first button.
    testsupport::WaitUntil([&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
        return GetGUIThreadInfo(thread, &info) && info.hwndFocus == allow;
    }, 5000);
    switch (answer) {
    case Answer::Allow:
        PressKey(dialog, VK_RETURN);
        break;
    case Answer::Deny:
        // Tab moves the focus from the first button to the next before Enter presses it.
        PressKey(dialog, VK_TAB);
        PressKey(dialog, VK_RETURN);
        break;
    case Answer::CloseBox:
        PressCloseBox(dialog);
        break;
    }
    // Done when the dialog is destroyed or only hidden.
    return testsupport::WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, timeoutMs);
}

Warning NextWarning(const KestrelProcess& kestrel, Answer answer, DWORD timeoutMs) {
    HWND dialog = WaitForWarning(kestrel, timeoutMs);
    if (!dialog) return {};
    Warning w = ReadWarning(dialog);
    // The answer's result is not checked; the labels read before answering are returned anyway.
    AnswerWarning(dialog, answer, timeoutMs);
    return w;
}

}  // namespace e2e
