/*
 * Draws a caption with the form's font and sizes itself to fit. An auto-size label follows its
 * caption through AdjustBounds on creation, SetCaption and SetAutoSize, while a fixed-size label
 * is only made tall enough for one line.
 */
#include "winkit/label.h"

#include "winkit/form.h"

namespace winkit {

void Label::Create(Form& owner) {
    Control::Create(owner);
    if (autoSize_) AdjustBounds();
    else FitOneLine();
}

void Label::FitOneLine() {
    if (!handle_) return;
    HDC dc = GetDC(handle_);
    HGDIOBJ old = SelectObject(dc, Font());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(handle_, dc);
    RECT r;
    GetClientRect(handle_, &r);
    // The label only grows: a client height of 13 with a 16 pixel font becomes 16, and the width
    // is kept.
    if (r.bottom >= tm.tmHeight) return;
    SetWindowPos(handle_, nullptr, 0, 0, r.right, tm.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::PaintBackground(HDC dc, const RECT& r) {
    if (transparent_) {
        PaintParentBackground(dc);
        return;
    }
    HBRUSH brush = CreateSolidBrush(color_);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Label::SetAutoSize(bool value) {
    autoSize_ = value;
    if (autoSize_) AdjustBounds();
}

void Label::SetCaption(const std::string& caption) {
    Control::SetCaption(caption);
    if (autoSize_) AdjustBounds();
}

COLORREF Label::TextColor() const {
    // kWindowTextColor picks the system window text colour at paint time.
    return design_.font.color == kWindowTextColor ? GetSysColor(COLOR_WINDOWTEXT) : design_.font.color;
}

void Label::AdjustBounds() {
    if (!handle_) return;
    HDC dc = GetDC(handle_);
    HGDIOBJ old = SelectObject(dc, Font());
    RECT r{0, 0, 0, 0};
    // An empty caption is measured as a space, so the label keeps the height of one line.
    std::string text = caption_.empty() ? std::string(" ") : caption_;
    // Uses the same prefix flag as Paint, so the measured and the drawn text agree on '&'.
    UINT flags = DT_CALCRECT | DT_EXPANDTABS | (showAccelChar_ ? 0 : DT_NOPREFIX);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    SelectObject(dc, old);
    ReleaseDC(handle_, dc);
    SetWindowPos(handle_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::Paint(HDC dc) {
    RECT r;
    GetClientRect(handle_, &r);
    PaintBackground(dc, r);
    // Transparent text mode leaves the background painted just before.
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, Font());
    SetTextColor(dc, TextColor());
    UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | (showAccelChar_ ? 0 : DT_NOPREFIX);
    if (alignment_ == TextAlignment::taRightJustify) flags |= DT_RIGHT;
    if (alignment_ == TextAlignment::taCenter) flags |= DT_CENTER;
    DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r, flags);
    SelectObject(dc, old);
}

}  // namespace winkit
