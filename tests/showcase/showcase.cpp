// Shows the splash or a filled warning dialog and stays until closed or ended,
// so that people (and scripts/screenshots.sh) can look at them:
//   kestrel_showcase splash|warning READY_FILE
// Once the window is up and painted, READY_FILE gets "left top width height" of it.
#include "guard/verdict.h"
#include "ui/main_design.h"
#include "ui/ui_texts.h"
#include "winkit/application.h"
#include "winkit/com_apartment.h"
#include "winkit/form.h"

#include <windows.h>

#include <fstream>
#include <string>

namespace {

std::string g_readyFile;
std::string g_windowClass;

class SplashLook : public winkit::Form {
public:
    SplashLook() : Form(kMainFormDesign) { AddControls(kMainControls); }
};

// Timer messages come after pending paints, so a visible window is painted by now.
void CALLBACK ReportWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND window = FindWindowA(g_windowClass.c_str(), nullptr);
    if (!window || !IsWindowVisible(window)) return;
    GdiFlush();
    RECT r;
    GetWindowRect(window, &r);
    std::ofstream(g_readyFile) << r.left << ' ' << r.top << ' ' << r.right - r.left << ' ' << r.bottom - r.top << '\n';
    KillTimer(nullptr, timer);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const std::string what = __argv[1];
    g_readyFile = __argv[2];
    winkit::ComApartment com;
    SetThreadLocale(1049);
    winkit::App().Initialize();
    winkit::App().SetTitle(texts::kAppTitle);
    SetTimer(nullptr, 0, 200, &ReportWhenShown);
    if (what == "splash") {
        g_windowClass = kMainFormDesign.windowClass;
        winkit::App().CreateForm<SplashLook>();
        winkit::App().Run();
        winkit::App().DestroyForms();
        return 0;
    }
    if (what == "warning") {
        g_windowClass = "TfWarn";
        AskVerdict({texts::kRegistryLocation,
                    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\Run",
                    "Updater & Helper",
                    "\"C:\\Program Files\\Example Software\\Update Service\\updater.exe\" /silent /background"});
        return 0;
    }
    return 2;
}
