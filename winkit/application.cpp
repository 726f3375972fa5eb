/*
 * Runs the program's single application object: a zero-sized window that carries the taskbar
 * entry, the forms it owns, and the message loop. Run keeps calling HandleMessage until a quit
 * message or a failed wait sets terminated_. Each message first goes to the newest modal form's
 * PreTranslateMessage and is translated and dispatched only if that form declines it. Messages to
 * the application window go through WindowProc, which finds the object in the window's user data
 * and turns escaping exceptions into an error box.
 */
#include "winkit/application.h"

#include "winkit/form.h"

#include <algorithm>

namespace winkit {

namespace {
constexpr char kAppWindowClass[] = "TApplication";
}

Application& App() {
    // Built on first use and destroyed at program exit, when its destructor destroys the remaining
    // forms before the application window.
    static Application app;
    return app;
}

Application::Application() = default;

Application::~Application() {
    DestroyForms();
    if (handle_) DestroyWindow(handle_);
}

HINSTANCE Application::Instance() const { return GetModuleHandleA(nullptr); }

std::string Application::ExeName() const {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the buffer size means the name was cut short, so the buffer doubles
        // and the call repeats, for example from 260 to 520 characters. On failure the result is 0
        // and the name comes back empty.
        if (n < path.size()) { path.resize(n); return path; }
        path.resize(path.size() * 2);
    }
}

void Application::Initialize() {
    if (handle_) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Application::WindowProc;
    wc.hInstance = Instance();
    wc.hIcon = LoadIconA(Instance(), MAKEINTRESOURCEA(1));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kAppWindowClass;
    RegisterClassA(&wc);
    // Zero-sized and never painted: it exists to carry the taskbar entry and to own the forms.
    handle_ = CreateWindowExA(WS_EX_APPWINDOW, kAppWindowClass, title_.c_str(),
                              WS_POPUP | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, Instance(), nullptr);
    // The pointer is stored only after the window exists, so messages sent during CreateWindowExA
    // find no object and go to DefWindowProcA.
    SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    if (handle_) SetWindowTextA(handle_, title_.c_str());
}

void Application::AddForm(std::unique_ptr<Form> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void Application::DestroyForms() {
    while (!forms_.empty()) {
        // Each form is taken out of the list before its Destroy runs, so the list never holds a
        // form that is being destroyed and mainForm_ is cleared before its form goes.
        std::unique_ptr<Form> form = std::move(forms_.back());
        forms_.pop_back();
        if (form.get() == mainForm_) mainForm_ = nullptr;
        form->Destroy();
    }
}

void Application::PopModal(Form* form) {
    modal_.erase(std::remove(modal_.begin(), modal_.end(), form), modal_.end());
}

bool Application::ProcessMessage(MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    // True means the modal form consumed the message, so it is neither translated nor dispatched.
    if (!modal_.empty() && modal_.back()->PreTranslateMessage(msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

void Application::ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!ProcessMessage(msg)) break;
    }
}

bool Application::HandleMessage() {
    MSG msg;
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) {
        // A failing GetMessage would otherwise make the loop spin.
        terminated_ = true;
        return false;
    }
    // GetMessageA returns 0 for WM_QUIT, which is therefore never dispatched.
    if (got == 0) {
        terminated_ = true;
        return false;
    }
    return ProcessMessage(msg);
}

void Application::Run() {
    while (!terminated_) HandleMessage();
}

void Application::Terminate() {
    // Posts the quit only while the loop still runs; Run ends once HandleMessage receives it.
    if (!terminated_) PostQuitMessage(0);
}

namespace {
struct TopMostContext {
    HWND appWindow;
    std::vector<HWND>* dropped;
};

BOOL CALLBACK DropTopMost(HWND window, LPARAM param) {
    auto* ctx = reinterpret_cast<TopMostContext*>(param);
    if (window != ctx->appWindow && IsWindowVisible(window) && (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        ctx->dropped->push_back(window);
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return TRUE;
}
}  // namespace

// Our own top-most windows give way while another application is active, and are remembered for RestoreTopMosts.
void Application::NormalizeTopMosts() {
    TopMostContext ctx{handle_, &topMostsDropped_};
    EnumThreadWindows(GetCurrentThreadId(), &DropTopMost, reinterpret_cast<LPARAM>(&ctx));
}

void Application::RestoreTopMosts() {
    // Restores them in reverse of the order they were dropped, skipping windows destroyed
    // meanwhile; the list then starts empty again.
    for (auto it = topMostsDropped_.rbegin(); it != topMostsDropped_.rend(); ++it) {
        if (IsWindow(*it))
            SetWindowPos(*it, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    topMostsDropped_.clear();
}

void Application::BringToFront() {
    if (!handle_) return;
    // GetLastActivePopup returns the application window itself when there is no active popup, and
    // then nothing is brought forward.
    HWND popup = GetLastActivePopup(handle_);
    if (popup && popup != handle_ && IsWindowVisible(popup) && IsWindowEnabled(popup))
        SetForegroundWindow(popup);
}

void Application::Restore() {
    if (handle_ && IsIconic(handle_)) ShowWindow(handle_, SW_RESTORE);
}

std::string Application::ErrorBoxText(const std::string& message) {
    // Adds a full stop unless there is one: "Disk full" becomes "Disk full.", and an empty message
    // becomes ".".
    if (!message.empty() && message.back() == '.') return message;
    return message + '.';
}

void Application::ShowException(const std::exception& error) {
    std::string text = ErrorBoxText(error.what());
    MessageBoxA(handle_, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

LRESULT CALLBACK Application::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* app = reinterpret_cast<Application*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!app) return DefWindowProcA(window, message, wParam, lParam);
    try {
        return app->AppWndProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        app->ShowException(e);
        return 0;
    }
}

LRESULT Application::AppWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Closing from the taskbar closes the main form instead of letting DefWindowProcA destroy the
    // application window.
    case WM_CLOSE:
        if (mainForm_) mainForm_->Close();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) Terminate();
        return 0;
    case WM_ACTIVATEAPP:
        // wParam false means another application is becoming active.
        if (!wParam) NormalizeTopMosts();
        break;
    default:
        break;
    }
    return DefWindowProcA(handle_, message, wParam, lParam);
}

}  // namespace winkit
