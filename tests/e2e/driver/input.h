#pragma once
// Acting on another process's windows as a person does: keys, clicks, the close box.
#include <windows.h>

#include <string>

namespace e2e {

std::string WindowText(HWND window);
std::string ClassName(HWND window);
HWND ChildById(HWND parent, int id);

// Brings the window to the foreground and types one key, with Shift or Alt held when asked.
void PressKey(HWND window, WORD vk, bool shift = false, bool alt = false);
// Moves the pointer to the middle of the window and clicks the left button.
void Click(HWND window);
// The close box of the window's caption: the system command a click on it sends.
void PressCloseBox(HWND window);

}  // namespace e2e
