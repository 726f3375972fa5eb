#pragma once
// TLabel95: a label that draws its caption itself with DrawTextA and flags
// taken from four small tables, so that a text too long for a fixed-width
// field is shortened with "..." (at its end, or in its middle like a path),
// and the line can sit at the top, middle or bottom of the rectangle.
#include "winkit/label.h"

#include <cstdint>

enum TEllipsesStyle : std::uint8_t { esNone, esEnd, esPath };
enum TVerticalAlignment : std::uint8_t { vaTop, vaCenter, vaBottom };

// The DrawTextA flags that Paint hands to DrawLabelText for these settings.
std::uint16_t LabelPaintFlags(winkit::TextAlignment alignment, TVerticalAlignment verticalAlignment, bool wordWrap,
                              TEllipsesStyle ellipses);

class TLabel95 : public winkit::Label {
public:
    using Label::Label;

    TEllipsesStyle ShowEllipses() const { return FShowEllipses; }
    // Any value but esNone switches AutoSize off first; every write repaints, even of the same value.
    void SetShowEllipses(TEllipsesStyle value);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment value);

    // The flags Paint builds from the current settings.
    std::uint16_t PaintFlags() const;
    // What DrawLabelText makes of them: DT_NOPREFIX joins when accelerator processing is off.
    std::uint16_t TextFlags(std::uint16_t flags) const;

protected:
    void Paint(HDC dc) override;
    // Draws the caption into rect; a disabled label leaves rect moved one pixel up and left.
    void DrawLabelText(HDC dc, RECT& rect, std::uint16_t flags);

private:
    TEllipsesStyle FShowEllipses = esNone;
    TVerticalAlignment FVerticalAlignment = vaTop;
};
