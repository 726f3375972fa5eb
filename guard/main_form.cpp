#include "guard/main_form.h"

#include "guard/messages.h"
#include "guard/startup_watchers.h"
#include "ui/main_design.h"
#include "winkit/application.h"
#include "winkit/file_path.h"

TfOzmiKestrelMain* fOzmiKestrelMain = nullptr;

TfOzmiKestrelMain::TfOzmiKestrelMain() : Form(kMainFormDesign) {
    fOzmiKestrelMain = this;
    AddControls(kMainControls);
    OnMessage(WM_REGCHANGE, [this](WPARAM w, LPARAM) { WMRegChange(w); return LRESULT{0}; });
    OnMessage(WM_STARTUPCHANGE, [this](WPARAM w, LPARAM) { WMStartupChange(w); return LRESULT{0}; });
    SCN1 = MakeStartupWatcher([this] { SCN1Change(); });
    SCN2 = MakeStartupWatcher([this] { SCN2Change(); });
}

void TfOzmiKestrelMain::FormCreate() {
    WatchedKeys = LoadWatchList(winkit::ExtractFilePath(winkit::App().ExeName()) + "keys.ini");
    WatchedKeyCount = static_cast<int>(WatchedKeys.size());
    Reg = std::make_unique<winkit::Registry>();
    GetRegValues(RegOld);
    GetShorts(ShortOld);
    // With no row there is nothing to wait on.
    if (WatchedKeyCount > 0) {
        MonitorThread = new TRegMonitorThread(WatchedKeys);
        MonitorThread->SetFreeOnTerminate(true);
        MonitorThread->TargetWindow = Handle();
        MonitorThread->Resume();
    }
}

void TfOzmiKestrelMain::FormClose() { Reg.reset(); }

void TfOzmiKestrelMain::FormDestroy() {
    // Not waited for: the monitor may be blocked in a send to this very thread.
    if (MonitorThread) MonitorThread->Terminate();
    MonitorThread = nullptr;
}

void TfOzmiKestrelMain::WMRegChange(WPARAM index) {
    // A change can still arrive between FormClose and the end of the loop; the accessor is gone by then.
    if (!Reg) return;
    if (index < 1 || index > static_cast<WPARAM>(WatchedKeyCount)) return;
    const WatchRow& row = WatchedKeys[index - 1];
    GetRegValues(RegNew);
    Compare(row.rootName, row.keyPath, RegOld, RegNew);
}

void TfOzmiKestrelMain::WMStartupChange(WPARAM index) {
    if (index != 1 && index != 2) return;
    GetShorts(ShortNew);
    CompareShorts(static_cast<int>(index), ShortOld, ShortNew);
}

