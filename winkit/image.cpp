/*
 * Shows a PNG resource named by the design row's text and reports clicks. Create loads it at the
 * form's DPI and sizes the window to it, Paint blends it over the parent's background, and WndProc
 * tracks a press with mouse capture.
 */
#include "winkit/image.h"

#include "winkit/application.h"
#include "winkit/form.h"

namespace winkit {

void Image::Create(Form& owner) {
    Control::Create(owner);
    // Without a picture the window keeps its design size.
    picture_ = LoadPngResource(App().Instance(), design_.text, owner.Dpi());
    if (handle_ && picture_)
        SetWindowPos(handle_, nullptr, 0, 0, picture_.width, picture_.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Image::Paint(HDC dc) {
    PaintParentBackground(dc);
    if (!picture_) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture_.bitmap.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, 0, 0, picture_.width, picture_.height, memory, 0, 0, picture_.width, picture_.height, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
}

LRESULT Image::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT) break;
        ::SetCursor(LoadCursor(nullptr, cursor_));
        return TRUE;
    case WM_LBUTTONDOWN:
        pressed_ = true;
        // Capture sends the button-up here even when the button is released outside the picture.
        SetCapture(handle_);
        return 0;
    case WM_LBUTTONUP: {
        const bool wasPressed = pressed_;
        pressed_ = false;
        if (GetCapture() == handle_) ReleaseCapture();
        // Signed casts are used because a captured pointer left of or above the window gives
        // negative coordinates.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT r;
        GetClientRect(handle_, &r);
        // A press dragged off the picture before release is no click.
        if (wasPressed && PtInRect(&r, at) && onClick_) onClick_();
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressed_ = false;
        return 0;
    default:
        break;
    }
    return Control::WndProc(message, wParam, lParam);
}

}  // namespace winkit
