#pragma once
// One form's tooltip window: each control that shows a hint is a tool of it.
// The window is owned by the form, so it goes when the form's window goes.
#include <windows.h>

#include <string>

namespace winkit {

// The part of a hint shown as a tooltip: everything before the first "|".
std::string ShortHint(const std::string& hint);

class Tooltip {
public:
    // Shows text as the tooltip of tool (a child of owner); an empty text removes the tool.
    void Set(HWND owner, HWND tool, const std::string& text);
    HWND Handle() const { return window_; }

private:
    HWND window_ = nullptr;  // destroyed with its owner form
};

}  // namespace winkit
