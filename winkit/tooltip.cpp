/*
 * Manages one lazily created tooltip window per form. Set registers each control as a subclassed
 * tool identified by its handle.
 */
#include "winkit/tooltip.h"

#include "winkit/application.h"

#include <commctrl.h>

namespace winkit {

// Given "Open|Opens a file", this returns "Open"; a hint without "|" is returned whole, because
// find returns npos.
std::string ShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

void Tooltip::Set(HWND owner, HWND tool, const std::string& text) {
    if (!window_) {
        // No window is created just to remove a tool.
        if (text.empty()) return;
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        // Paths hold "&": without TTS_NOPREFIX the tooltip would swallow it.
        window_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                  App().Instance(), nullptr);
        // When creation fails, nothing is stored, so the next call with text tries again.
        if (!window_) return;
    }
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;  // understood by every common controls version
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    // Any existing tool for this control is removed first, so a new text replaces the old one
    // instead of adding a second tool.
    SendMessageA(window_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    if (text.empty()) return;
    info.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(window_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace winkit
