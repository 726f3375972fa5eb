#pragma once
// A plain text label: draws its caption itself, opaque or over the form's background.
#include "winkit/control.h"

namespace winkit {

enum class TextAlignment { taLeftJustify, taRightJustify, taCenter };

class Label : public Control {
public:
    explicit Label(const ControlDesign& design)
        : Control(design),
          transparent_((design.options & coTransparent) != 0),
          showAccelChar_((design.options & coNoAccelChar) == 0) {}

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value) { transparent_ = value; Invalidate(); }
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value) { showAccelChar_ = value; Invalidate(); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value) { wordWrap_ = value; Invalidate(); }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment value) { alignment_ = value; Invalidate(); }
    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool value);
    // Background of an opaque label; by default the form's colour.
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF value) { color_ = value; Invalidate(); }

    void SetCaption(const std::string& caption) override;
    void Create(Form& owner) override;

protected:
    void Paint(HDC dc) override;
    // Fits the width and height to the caption, keeping left and top.
    void AdjustBounds();
    // A fixed-size label at least one line of its font high: scaling rounds sizes and fonts apart.
    void FitOneLine();
    // Fills an opaque label with its colour; a transparent one shows the form through.
    void PaintBackground(HDC dc, const RECT& r);
    COLORREF TextColor() const;

    bool transparent_ = false;
    bool showAccelChar_ = true;
    bool wordWrap_ = false;
    bool autoSize_ = true;
    TextAlignment alignment_ = TextAlignment::taLeftJustify;
    COLORREF color_ = RGB(255, 255, 255);
};

}  // namespace winkit
