#pragma once
// The controller: the hidden main window that owns all guard state and turns
// each change message into one comparison. Everything here runs on the main
// thread; the workers only hand changes over by a blocking send.
#include "guard/reg_array.h"
#include "guard/reg_monitor_thread.h"
#include "guard/short_array.h"
#include "guard/watch_list.h"
#include "winkit/folder_watcher.h"
#include "winkit/form.h"
#include "winkit/registry.h"

#include <array>
#include <memory>
#include <string>

class TfOzmiKestrelMain : public winkit::Form {
public:
    TfOzmiKestrelMain();

    void GetRegValues(TRegArray& target);
    void Compare(const std::string& rootName, const std::string& keyPath, TRegArray& oldValues, TRegArray& newValues);
    void GetShorts(TShortArray& target);
    void CompareShorts(int index, TShortArray& oldShorts, TShortArray& newShorts);

    TWatchList WatchedKeys;
    int WatchedKeyCount = 0;
    std::unique_ptr<winkit::Registry> Reg;
    TRegArray RegOld;
    TRegArray RegNew;
    std::array<std::string, 3> StartupDirs;  // 1 all users, 2 current user; 0 unused
    TShortArray ShortOld;
    TShortArray ShortNew;
    TRegMonitorThread* MonitorThread = nullptr;  // frees itself once asked to stop
    // Last, so they stop before the state their change calls reach goes away.
    std::unique_ptr<winkit::FolderWatcher> SCN1;  // all users' Startup folder
    std::unique_ptr<winkit::FolderWatcher> SCN2;  // current user's Startup folder

protected:
    void FormCreate() override;
    void FormClose() override;
    void FormDestroy() override;
    void SCN1Change();
    void SCN2Change();

private:
    void WMRegChange(WPARAM index);
    void WMStartupChange(WPARAM index);
};

extern TfOzmiKestrelMain* fOzmiKestrelMain;
