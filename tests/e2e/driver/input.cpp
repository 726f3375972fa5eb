/*
 * Drives another process's windows through real input: each key or click first brings the window's
 * root to the foreground and then sends synthetic events with SendInput, so they reach whatever
 * has the focus there. Text and class reads use window messages and need no focus, and the close
 * box is a posted system command rather than a click.
 */
#include "e2e/driver/input.h"

#include "support/wait.h"

#include <vector>

namespace e2e {

std::string WindowText(HWND window) {
    // WM_GETTEXT rather than GetWindowText: it reads controls of other processes too.
    LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // One more char for the terminating NUL that WM_GETTEXT writes.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT got = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // WM_GETTEXT returns the count copied without the NUL, so this drops the terminator and any
    // unused space.
    text.resize(static_cast<size_t>(got));
    return text;
}

std::string ClassName(HWND window) {
    char name[256] = {};
    // Names longer than 255 chars come back cut short.
    GetClassNameA(window, name, sizeof name);
    return name;
}

HWND ChildById(HWND parent, int id) { return GetDlgItem(parent, id); }

namespace {
void Foreground(HWND window) {
    HWND top = GetAncestor(window, GA_ROOT);
    // Retried every 10 ms for up to 5 s because Windows can refuse a foreground change; the result
    // is ignored, so input is sent even if the window never got to the front.
    testsupport::WaitUntil([&] {
        SetForegroundWindow(top);
        return GetForegroundWindow() == top;
    }, 5000, 10);
}

INPUT Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    // The scan code is filled in as well as the virtual key, for readers that look at either one.
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}
}  // namespace

void PressKey(HWND window, WORD vk, bool shift, bool alt) {
    Foreground(window);
    std::vector<INPUT> inputs;
    if (shift) inputs.push_back(Key(VK_SHIFT, false));
    if (alt) inputs.push_back(Key(VK_MENU, false));
    // Modifiers go down before the key and come up in reverse order after it, all in one SendInput
    // call so no other input lands between them.
    inputs.push_back(Key(vk, false));
    inputs.push_back(Key(vk, true));
    if (alt) inputs.push_back(Key(VK_MENU, true));
    if (shift) inputs.push_back(Key(VK_SHIFT, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Click(HWND window) {
    Foreground(window);
    RECT r;
    GetWindowRect(window, &r);
    // Screen coordinates of the centre: a rect (100,200)-(300,260) gives (200,230).
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// Posted, so this returns before the dialog has handled it.
void PressCloseBox(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace e2e
