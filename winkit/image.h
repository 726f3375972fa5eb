#pragma once
// A picture control: shows a PNG from the exe's resources (the design row's text
// names it), sized to the picture, alpha-blended over the form; can be clicked.
#include "winkit/control.h"
#include "winkit/png_picture.h"

#include <functional>

namespace winkit {

class Image : public Control {
public:
    // The design row's text names the picture; the window itself has no text.
    explicit Image(const ControlDesign& design) : Control(design) { caption_.clear(); }

    // Loads the picture at the form's scale and takes its size, keeping left and top.
    void Create(Form& owner) override;
    const winkit::Picture& LoadedPicture() const { return picture_; }
    // A standard cursor id (IDC_HAND, ...) shown while the pointer is over the picture.
    void SetCursor(LPCSTR cursor) { cursor_ = cursor; }
    // Called when the left button is pressed and released over the picture.
    void SetOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }

protected:
    void Paint(HDC dc) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    winkit::Picture picture_;
    LPCSTR cursor_ = IDC_ARROW;
    std::function<void()> onClick_;
    bool pressed_ = false;
};

}  // namespace winkit
