/*
 * Builds a top-level window from a FormDesign: Create registers the class once, sizes the window
 * for the screen DPI, makes one control per pending design row, then calls the FormCreate hook.
 * Messages reach the object through WindowProc, which finds it in the window's user data, and then
 * WndProc, which tries handlers added with OnMessage before its own cases. ShowModal disables the
 * thread's other windows and pumps messages until a button result, Close or the application's end
 * sets the modal result.
 */
#include "winkit/form.h"

#include "winkit/application.h"
#include "winkit/bevel.h"
#include "winkit/image.h"
#include "winkit/label.h"

#include <algorithm>

namespace winkit {

// 96, the unscaled DPI, stands in when no screen DC is got or it reports zero or less.
int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

namespace {
struct DisableContext {
    HWND keep;
    std::vector<HWND>* disabled;
};

// Disables each other visible, enabled window of the thread and records it, so ShowModal enables
// exactly those again; windows already disabled stay disabled. Returning TRUE continues the
// enumeration.
BOOL CALLBACK DisableOther(HWND window, LPARAM param) {
    auto* ctx = reinterpret_cast<DisableContext*>(param);
    if (window != ctx->keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        ctx->disabled->push_back(window);
    }
    return TRUE;
}
}  // namespace

Form::Form(const FormDesign& design) : design_(design) {}

Form::~Form() { Destroy(); }

void Form::RegisterWindowClass() const {
    WNDCLASSA existing{};
    // The class is registered only once, so several forms that share it reuse it.
    if (GetClassInfoA(App().Instance(), design_.windowClass, &existing)) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Form::WindowProc;
    wc.hInstance = App().Instance();
    wc.hIcon = LoadIconA(App().Instance(), MAKEINTRESOURCEA(1));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = design_.windowClass;
    RegisterClassA(&wc);
}

// Only copies the rows; controls are made in the first Create, so rows added afterwards are never
// built.
void Form::AddControls(std::span<const ControlDesign> table) {
    pendingControls_.assign(table.begin(), table.end());
}

std::unique_ptr<Control> Form::MakeControl(const ControlDesign& design) {
    if (design.kind == ControlKind::Button) return std::make_unique<Button>(design);
    if (design.kind == ControlKind::Label || design.kind == ControlKind::PathLabel)
        return std::make_unique<Label>(design);
    if (design.kind == ControlKind::Image) return std::make_unique<Image>(design);
    if (design.kind == ControlKind::Bevel) return std::make_unique<Bevel>(design);
    return std::make_unique<Control>(design);
}

// A later handler for a message replaces the earlier one, and it runs before WndProc's own cases.
void Form::OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    handlers_[message] = std::move(handler);
}

void Form::Create() {
    if (handle_) return;
    App().Initialize();
    RegisterWindowClass();
    dpi_ = ScreenDpi();
    // At 144 DPI a 400 by 300 design becomes a 600 by 450 client area, which AdjustWindowRectEx
    // then grows by the frame.
    RECT r{0, 0, Scale(design_.clientWidth), Scale(design_.clientHeight)};
    // Without WS_VISIBLE the window stays hidden until the controls exist and Show has centred it.
    const DWORD style = design_.style & ~WS_VISIBLE;
    AdjustWindowRectEx(&r, style, FALSE, design_.exStyle);
    background_.reset(CreateSolidBrush(design_.color));
    HWND window = CreateWindowExA(design_.exStyle, design_.windowClass, design_.caption, style, 0, 0,
                                  r.right - r.left, r.bottom - r.top, App().Handle(), nullptr, App().Instance(),
                                  this);
    handle_.reset(window);
    if (!window) throw std::runtime_error("Cannot create the window " + std::string(design_.windowClass));
    for (const ControlDesign& d : pendingControls_) {
        auto control = MakeControl(d);
        control->Create(*this);
        controls_.push_back(std::move(control));
    }
    // An error in FormCreate is shown, but the form is still shown afterwards.
    try {
        FormCreate();
    } catch (const std::exception& e) {
        App().ShowException(e);
    }
    if (design_.visible) Show();
}

void Form::Destroy() {
    if (destroyed_ || !handle_) return;
    destroyed_ = true;
    try {
        FormDestroy();
    } catch (const std::exception& e) {
        App().ShowException(e);
    }
    // Cleared first, so messages sent while the window is destroyed no longer reach this object.
    SetWindowLongPtrA(handle_.get(), GWLP_USERDATA, 0);
    handle_.reset();
}

void Form::CentreOnScreen() {
    RECT r;
    GetWindowRect(Handle(), &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // A window larger than the screen is pinned to the edge: width 1000 on an 800 wide screen
    // gives -100, which is clamped to 0.
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
    // FormShow runs before centring, so any size changes it makes are taken into account.
    FormShow();
    CentreOnScreen();
    ShowWindow(Handle(), SW_SHOWNORMAL);
    UpdateWindow(Handle());
}

void Form::Hide() { ShowWindow(Handle(), SW_HIDE); }

void Form::Close() {
    if (!handle_) return;
    if (modal_) {
        // This ends the ShowModal loop, which then hides the form; FormClose is not run.
        modalResult_ = IDCANCEL;
        return;
    }
    FormClose();
    if (App().MainForm() == this) App().Terminate();
    Hide();
}

int Form::ShowModal() {
    Create();
    modal_ = true;
    modalResult_ = 0;
    std::vector<HWND> disabled;
    DisableContext ctx{Handle(), &disabled};
    EnumThreadWindows(GetCurrentThreadId(), &DisableOther, reinterpret_cast<LPARAM>(&ctx));
    Show();
    SetActiveWindow(Handle());
    FocusActiveControl();
    App().PushModal(this);
    // Runs until a button with a result, Close or SetModalResult makes the result nonzero.
    while (modalResult_ == 0) {
        if (App().Terminated()) {
            // The quit message ended up here; the loop around this one, maybe blocked in GetMessage
            // while it dispatches a sent message, must see it too.
            PostQuitMessage(0);
            modalResult_ = IDCANCEL;
            break;
        }
        App().HandleMessage();
    }
    App().PopModal(this);
    // The windows are enabled again before Hide, so the activation can go back to them.
    for (HWND w : disabled) EnableWindow(w, TRUE);
    Hide();
    modal_ = false;
    return modalResult_;
}

bool Form::FocusActiveControl() {
    // lastFocus_ is used only while it is still a visible, enabled child of this form.
    if (lastFocus_ && IsChild(Handle(), lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
        SetFocus(lastFocus_);
        return true;
    }
    // Otherwise the focus goes to the first control in design order that has WS_TABSTOP.
    for (const auto& c : controls_) {
        HWND w = c->Handle();
        if (w && (GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(w) && IsWindowEnabled(w)) {
            SetFocus(w);
            return true;
        }
    }
    return false;
}

Control* Form::FindControl(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

bool Form::PreTranslateMessage(MSG&) { return false; }

LRESULT Form::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto it = handlers_.find(message); it != handlers_.end()) return it->second(wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(Handle(), &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, background_.get());
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc);
        EndPaint(Handle(), &ps);
        return 0;
    }
    // Left to DefWindowProc, an activated form would take the focus itself and keys would miss its buttons.
    case WM_ACTIVATE:
        // Remembers the focused child so the next activation can give it back.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
            return 0;
        }
        // A nonzero HIWORD means the form is minimized; in that case, or when no control takes the
        // focus, DefWindowProcA acts.
        if (!HIWORD(wParam) && FocusActiveControl()) return 0;
        break;
    case WM_SETFOCUS:
        FocusActiveControl();
        return 0;
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(background_.get());
    case WM_COMMAND:
        // Only a button with a nonzero result sets the modal result; other clicks fall through.
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            for (const auto& c : controls_) {
                auto* button = dynamic_cast<Button*>(c.get());
                if (button && button->Handle() == reinterpret_cast<HWND>(lParam) && button->Result() != 0) {
                    modalResult_ = button->Result();
                    return 0;
                }
            }
        }
        break;
    case WM_CLOSE:
        // Handled here instead of letting DefWindowProcA destroy the window.
        Close();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(Handle(), message, wParam, lParam);
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Before WM_NCCREATE, while handle_ is still empty during CreateWindowExA, and after Destroy,
    // messages go to DefWindowProcA.
    if (!self || self->Handle() != window) return DefWindowProcA(window, message, wParam, lParam);
    try {
        return self->WndProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        App().ShowException(e);
        return 0;
    }
}

}  // namespace winkit
