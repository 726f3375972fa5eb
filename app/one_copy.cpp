#include "app/one_copy.h"

#include "winkit/application.h"
#include "winkit/file_path.h"
#include "winkit/form.h"
#include "winkit/unique.h"

#include <windows.h>

namespace {
std::string instanceName;
UINT InstanceMessage = 0;
// Held until the process ends, however it ends.
winkit::UniqueHandle InstanceMutex;
WNDPROC OldAppWindowProc = nullptr;

LRESULT CALLBACK AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != InstanceMessage || InstanceMessage == 0)
        return CallWindowProcA(OldAppWindowProc, window, message, wParam, lParam);
    winkit::Form* mainForm = winkit::App().MainForm();
    // A signal during start-up, before the main window exists, has nothing to bring forward.
    if (!mainForm || !mainForm->Handle()) return 0;
    if (IsIconic(winkit::App().Handle())) {
        ShowWindow(mainForm->Handle(), SW_SHOWNOACTIVATE);
        winkit::App().Restore();
    }
    SetForegroundWindow(mainForm->Handle());
    return 0;
}

void HookAppWindow() {
    OldAppWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(winkit::App().Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AppWindowProc)));
}

void UnhookAppWindow() {
    if (!OldAppWindowProc) return;
    SetWindowLongPtrA(winkit::App().Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OldAppWindowProc));
    OldAppWindowProc = nullptr;
}

// The window procedure goes in before the mutex exists, so a later copy that finds the
// mutex always meets a first copy that can take its signal. Creating is also the test:
// two copies started at the same instant cannot both create the mutex.
bool CreateInstanceGuard() {
    HookAppWindow();
    InstanceMutex.reset(CreateMutexA(nullptr, FALSE, instanceName.c_str()));
    if (InstanceMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        UnhookAppWindow();
        return false;
    }
    return true;
}

void SignalFirstInstance() {
    DWORD recipients = BSM_APPLICATIONS;
    BroadcastSystemMessageA(BSF_IGNORECURRENTTASK | BSF_POSTMESSAGE, &recipients, InstanceMessage, 0, 0);
}
}  // namespace

OneCopyUnit::OneCopyUnit() {
    instanceName = winkit::ExtractFileName(winkit::App().ExeName());
    InstanceMessage = RegisterWindowMessageA(instanceName.c_str());
}

OneCopyUnit::~OneCopyUnit() { UnhookAppWindow(); }

const std::string& InstanceName() { return instanceName; }

bool IsFirstInstance() {
    if (CreateInstanceGuard()) return true;
    SignalFirstInstance();
    return false;
}
