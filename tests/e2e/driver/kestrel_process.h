#pragma once
// Starts the real Kestrel.exe from a folder of the test's own, with the
// test's keys.ini beside it, and looks at its windows from outside.
#include "support/temp_dir.h"
#include "winkit/unique.h"

#include <memory>
#include <string>
#include <vector>

namespace e2e {

// The built Kestrel.exe (from KESTREL_EXE, a Unix or Windows path).
std::string KestrelExePath();
// A Unix path as Wine's Z: drive sees it; Windows paths pass unchanged.
std::string WindowsPath(const std::string& path);

class KestrelProcess {
public:
    // keysIni: the content of keys.ini; exeName: the file name the copy gets.
    explicit KestrelProcess(const std::string& keysIni, const std::string& exeName = "Kestrel.exe");
    // Starts another copy of the same folder's exe (no new folder).
    KestrelProcess(const KestrelProcess& sibling, const std::string& exeName);
    ~KestrelProcess();
    KestrelProcess(const KestrelProcess&) = delete;
    KestrelProcess& operator=(const KestrelProcess&) = delete;

    DWORD Pid() const { return pid_; }
    HANDLE Process() const { return process_.get(); }
    const std::string& Folder() const { return folder_; }
    bool Running() const;
    // True when the process ended within the bound; its exit code goes to *code.
    bool WaitForExit(DWORD timeoutMs, DWORD* code = nullptr) const;
    void Kill();

    // Top-level windows of the process with this window class (any visibility).
    std::vector<HWND> Windows(const char* windowClass) const;
    HWND Window(const char* windowClass, DWORD timeoutMs) const;
    HWND MainWindow(DWORD timeoutMs = 20000) const { return Window("TfOzmiKestrelMain", timeoutMs); }
    HWND AppWindow(DWORD timeoutMs = 20000) const { return Window("TApplication", timeoutMs); }
    std::vector<HWND> VisibleWindows() const;
    // A taskbar button: a visible top-level window that is unowned or asks for one, and is no tool window.
    bool HasTaskbarEntry() const;
    // Waits until start-up is over: the splash has been shown and hidden again.
    bool WaitUntilGuarding(DWORD timeoutMs = 30000) const;

private:
    void Start(const std::string& exePath);

    std::unique_ptr<testsupport::TempDir> dir_;
    std::string folder_;
    winkit::UniqueHandle process_;
    DWORD pid_ = 0;
};

}  // namespace e2e
