/*
 * Creates and runs the child windows of a form's controls. Create builds the DPI-scaled font and
 * the window and stacks the window above earlier controls. For the default class only, it routes
 * messages through WindowProc to the virtual WndProc, which paints through Paint. The caption and
 * hint setters update the window and the owner's tooltips once a window exists; before that, they
 * only store the value.
 */
#include "winkit/control.h"

#include "winkit/application.h"
#include "winkit/form.h"

#include <cstdlib>

namespace winkit {

namespace {
constexpr char kControlClass[] = "WinkitControl";

void RegisterControlClass() {
    WNDCLASSA existing{};
    // The class is registered once per module instance; later controls find it and reuse it.
    if (GetClassInfoA(App().Instance(), kControlClass, &existing)) return;
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.hInstance = App().Instance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kControlClass;
    wc.lpfnWndProc = DefWindowProcA;  // replaced per window in Create
    RegisterClassA(&wc);
}
}  // namespace

const char* Control::WindowClass() const { return kControlClass; }

void Control::MakeFont(int dpi) {
    const FontDesign& f = design_.font;
    // Scales by dpi/96 and keeps the sign: -12 at 144 DPI gives -18.
    int height = f.height < 0 ? -MulDiv(-f.height, dpi, 96) : MulDiv(f.height, dpi, 96);
    font_.reset(CreateFontA(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, f.charset,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            f.face ? f.face : "Tahoma"));
}

void Control::Create(Form& owner) {
    owner_ = &owner;
    MakeFont(owner.Dpi());
    // This compares pointers, not text: only a control that keeps the default class gets its own
    // window procedure, while a button keeps the system BUTTON procedure.
    const bool ownClass = WindowClass() == kControlClass;
    if (ownClass) RegisterControlClass();
    handle_ = CreateWindowExA(0, WindowClass(), caption_.c_str(), Style(), owner.Scale(design_.left),
                              owner.Scale(design_.top), owner.Scale(design_.width), owner.Scale(design_.height),
                              owner.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(design_.id)),
                              App().Instance(), nullptr);
    // With no window, the font and tooltip steps are skipped and Handle stays null.
    if (!handle_) return;
    // A later control lies above the earlier ones, as in the design tables.
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (ownClass) {
        // The object pointer goes in before the procedure is swapped, so the first message that
        // reaches WindowProc finds it.
        SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::WindowProc));
    }
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    UpdateTooltip();
}

void Control::SetHint(const std::string& hint) {
    hint_ = hint;
    UpdateTooltip();
}

void Control::SetShowHint(bool value) {
    showHint_ = value;
    UpdateTooltip();
}

void Control::UpdateTooltip() {
    // Does nothing before Create; Create calls it, so a hint set earlier appears then. With
    // ShowHint off, the tooltip text is set empty.
    if (handle_ && owner_) owner_->Hints().Set(owner_->Handle(), handle_, showHint_ ? ShortHint(hint_) : "");
}

void Control::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (handle_) SetWindowTextA(handle_, caption_.c_str());
    Invalidate();
}

void Control::Invalidate() const {
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void Control::PaintParentBackground(HDC dc) const {
    HWND parent = GetParent(handle_);
    if (!parent) return;
    POINT origin{0, 0};
    // Shifts the origin by the control's place in the parent, so the parent's erase paints only
    // the part lying behind the control, for example an offset of (-128, -120) for a control at
    // (128, 120). The origin is then put back.
    MapWindowPoints(handle_, parent, &origin, 1);
    POINT old;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

LRESULT Control::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // Paint draws the whole face
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle_, &ps);
        Paint(dc);
        EndPaint(handle_, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_.get());
    default:
        return DefWindowProcA(handle_, message, wParam, lParam);
    }
}

LRESULT CALLBACK Control::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    try {
        return self->WndProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        App().ShowException(e);
        return 0;
    }
}

}  // namespace winkit
