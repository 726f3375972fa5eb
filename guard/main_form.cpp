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
}

void TfOzmiKestrelMain::FormClose() { Reg.reset(); }

void TfOzmiKestrelMain::FormDestroy() {}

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

void TfOzmiKestrelMain::GetRegValues(TRegArray& target) { target.clear(); }

void TfOzmiKestrelMain::Compare(const std::string&, const std::string&, TRegArray&, TRegArray&) {}
