// Program entry: start-up in a fixed order, the splash passes, then the
// message loop until a close request or the end of the log-on session.
#include "app/one_copy.h"
#include "guard/main_form.h"
#include "winkit/application.h"
#include "winkit/com_apartment.h"

#include <windows.h>

namespace {
constexpr LCID kRussianLocale = 1049;
constexpr int kSplashPasses = 501;
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    winkit::ComApartment com;
    winkit::Application& app = winkit::App();
    app.Initialize();
    OneCopyUnit oneCopy;
    SetThreadLocale(kRussianLocale);
    if (!IsFirstInstance()) return 0;

    app.SetTitle("OzmiKestrel");
    TfOzmiKestrelMain* mainForm = app.CreateForm<TfOzmiKestrelMain>();
    ShowWindow(app.Handle(), SW_HIDE);
    for (int pass = 0; pass < kSplashPasses; ++pass) {
        Sleep(1);
        app.ProcessMessages();
    }
    ShowWindow(mainForm->Handle(), SW_HIDE);
    app.Run();
    app.DestroyForms();
    return 0;
}
