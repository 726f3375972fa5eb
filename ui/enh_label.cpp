/*
 * Builds DrawText flags for TLabel95 and paints its caption with them. Each setter stores its
 * value and invalidates, so the next Paint uses it. Paint clears the background and then
 * DrawLabelText adds DT_NOPREFIX when accelerator characters are off. A disabled label is drawn
 * twice: once in the highlight colour, then in gray one pixel up and left.
 */
#include "ui/enh_label.h"

namespace {
// Indexed by the settings' ordinal values; the flag set stays 16 bits wide throughout.
constexpr std::uint16_t kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
// DT_VCENTER and DT_BOTTOM work in DrawText only together with DT_SINGLELINE.
constexpr std::uint16_t kVerticalAlignments[] = {DT_TOP, DT_VCENTER | DT_SINGLELINE, DT_BOTTOM | DT_SINGLELINE};
constexpr std::uint16_t kWordWraps[] = {0, DT_WORDBREAK};
constexpr std::uint16_t kEllipses[] = {0, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS};
}  // namespace

// Example: left alignment, top, wrap and no ellipsis give DT_WORDBREAK | DT_EXPANDTABS | DT_LEFT |
// DT_TOP.
std::uint16_t LabelPaintFlags(winkit::TextAlignment alignment, TVerticalAlignment verticalAlignment, bool wordWrap,
                              TEllipsesStyle ellipses) {
    return static_cast<std::uint16_t>(kWordWraps[wordWrap ? 1 : 0] | DT_EXPANDTABS |
                                      kAlignments[static_cast<int>(alignment)] |
                                      kVerticalAlignments[verticalAlignment] | kEllipses[ellipses]);
}

void TLabel95::SetShowEllipses(TEllipsesStyle value) {
    // Any ellipsis style turns autosize off. Going back to esNone leaves autosize as it is.
    if (value != esNone) SetAutoSize(false);
    FShowEllipses = value;
    Invalidate();
}

void TLabel95::SetVerticalAlignment(TVerticalAlignment value) {
    FVerticalAlignment = value;
    Invalidate();
}

std::uint16_t TLabel95::PaintFlags() const {
    return LabelPaintFlags(Alignment(), FVerticalAlignment, WordWrap(), FShowEllipses);
}

std::uint16_t TLabel95::TextFlags(std::uint16_t flags) const {
    return static_cast<std::uint16_t>(ShowAccelChar() ? flags : flags | DT_NOPREFIX);
}

void TLabel95::Paint(HDC dc) {
    RECT rect;
    GetClientRect(handle_, &rect);
    PaintBackground(dc, rect);
    SetBkMode(dc, TRANSPARENT);
    DrawLabelText(dc, rect, PaintFlags());
}

void TLabel95::DrawLabelText(HDC dc, RECT& rect, std::uint16_t flags) {
    const std::string& text = Caption();
    flags = TextFlags(flags);
    HGDIOBJ oldFont = SelectObject(dc, Font());
    if (!IsWindowEnabled(handle_)) {
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
        // The gray copy moves up and left, leaving the highlight showing as an edge.
        OffsetRect(&rect, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else {
        SetTextColor(dc, TextColor());
    }
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
    SelectObject(dc, oldFont);
}
