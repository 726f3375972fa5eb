/*
 * Runs a private copy of Kestrel.exe and watches it from outside. The first constructor makes a
 * temporary folder, copies the built exe and the given keys.ini into it and starts the copy there,
 * and a sibling starts another exe in the same folder. The kept process handle serves Running,
 * WaitForExit and Kill, while the process id filters the desktop's top-level windows, which the
 * window lookups and the start-up wait poll by class and visibility.
 */
#include "e2e/driver/kestrel_process.h"

#include "support/wait.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace e2e {

// Example: "/tmp/k/Kestrel.exe" becomes "Z:\tmp\k\Kestrel.exe"; any path not starting with '/' is
// returned as is.
std::string WindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    std::string result = "Z:" + path;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::string KestrelExePath() {
    const char* exe = std::getenv("KESTREL_EXE");
    // Both a missing and an empty variable throw.
    if (!exe || !*exe) throw std::runtime_error("KESTREL_EXE is not set");
    return WindowsPath(exe);
}

KestrelProcess::KestrelProcess(const std::string& keysIni, const std::string& exeName)
    : dir_(std::make_unique<testsupport::TempDir>()), folder_(dir_->Path()) {
    const std::string exe = dir_->File(exeName);
    // FALSE lets the copy overwrite a file of that name.
    if (!CopyFileA(KestrelExePath().c_str(), exe.c_str(), FALSE))
        throw std::runtime_error("cannot copy " + KestrelExePath());
    dir_->Write("keys.ini", keysIni);
    Start(exe);
}

// dir_ stays empty here, so this object only uses the folder the sibling owns.
KestrelProcess::KestrelProcess(const KestrelProcess& sibling, const std::string& exeName) : folder_(sibling.folder_) {
    const std::string exe = folder_ + "\\" + exeName;
    // TRUE keeps a file already at that name, and the result is not checked, so a failed copy
    // shows up as a failed start.
    CopyFileA((folder_ + "\\Kestrel.exe").c_str(), exe.c_str(), TRUE);
    Start(exe);
}

void KestrelProcess::Start(const std::string& exePath) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessA may write to the command line, so it gets a mutable buffer holding the quoted
    // exe path as the first argument.
    std::string commandLine = "\"" + exePath + "\"";
    // The folder is the working directory, so the copy runs beside its keys.ini.
    if (!CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &si,
                        &pi))
        throw std::runtime_error("cannot start " + exePath);
    // Only the process handle is needed, for waits, exit code and termination.
    CloseHandle(pi.hThread);
    process_.reset(pi.hProcess);
    pid_ = pi.dwProcessId;
}

KestrelProcess::~KestrelProcess() {
    Kill();
}

// A zero-time wait: WAIT_TIMEOUT means the process has not ended yet.
bool KestrelProcess::Running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

bool KestrelProcess::WaitForExit(DWORD timeoutMs, DWORD* code) const {
    if (WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
    // *code is written only when the process has ended.
    if (code) GetExitCodeProcess(process_.get(), code);
    return true;
}

void KestrelProcess::Kill() {
    if (process_ && Running()) {
        // Exit code 1, then up to 10 s for the process to be gone, so the destructor does not
        // return while it is still running.
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 10000);
    }
}

namespace {
struct EnumContext {
    DWORD pid;
    std::vector<HWND>* windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* ctx = reinterpret_cast<EnumContext*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == ctx->pid) ctx->windows->push_back(window);
    // TRUE keeps EnumWindows going through every top-level window.
    return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD pid) {
    std::vector<HWND> windows;
    EnumContext ctx{pid, &windows};
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&ctx));
    return windows;
}

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}
}  // namespace

std::vector<HWND> KestrelProcess::Windows(const char* windowClass) const {
    std::vector<HWND> result;
    for (HWND w : TopLevelWindows(pid_))
        if (ClassOf(w) == windowClass) result.push_back(w);
    return result;
}

HWND KestrelProcess::Window(const char* windowClass, DWORD timeoutMs) const {
    HWND found = nullptr;
    // Stops early when the process has ended, and then returns nullptr, as it does on timeout;
    // with several matches the first in enumeration order wins.
    testsupport::WaitUntil([&] {
        auto windows = Windows(windowClass);
        found = windows.empty() ? nullptr : windows.front();
        return found != nullptr || !Running();
    }, timeoutMs);
    return found;
}

std::vector<HWND> KestrelProcess::VisibleWindows() const {
    std::vector<HWND> result;
    for (HWND w : TopLevelWindows(pid_))
        if (IsWindowVisible(w)) result.push_back(w);
    return result;
}

bool KestrelProcess::HasTaskbarEntry() const {
    for (HWND w : VisibleWindows()) {
        const LONG exStyle = GetWindowLongA(w, GWL_EXSTYLE);
        const bool owned = GetWindow(w, GW_OWNER) != nullptr;
        if ((exStyle & WS_EX_APPWINDOW) || (!owned && !(exStyle & WS_EX_TOOLWINDOW))) return true;
    }
    return false;
}

bool KestrelProcess::WaitUntilGuarding(DWORD timeoutMs) const {
    HWND main = nullptr;
    bool seenVisible = false;
    return testsupport::WaitUntil([&] {
        // MainWindow(0) takes a single look, so the main window is searched again each round until
        // it exists and then reused.
        if (!main) main = MainWindow(0);
        if (!main) return false;
        // seenVisible latches, so a later hide counts only after the window was once seen shown.
        if (IsWindowVisible(main)) seenVisible = true;
        // The loop runs once the splash is hidden; a window created already hidden counts too.
        return seenVisible && !IsWindowVisible(main);
    }, timeoutMs, 2);
}

}  // namespace e2e
