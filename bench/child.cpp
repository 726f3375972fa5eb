/*
 * Runs a reference program as a child process and finds its visible top-level windows by class;
 * the path helper and millisecond clock serve the benchmarks too. A Child ends its process when
 * destroyed, so each benchmark scope bounds its reference's life.
 */
#include "bench/child.h"

#include "winkit/file_path.h"

#include <stdexcept>

Child::Child(const std::string& commandLine) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessA may write into the command line, so a writable copy is passed.
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        throw std::runtime_error("cannot start " + commandLine);
    CloseHandle(pi.hThread);
    process_.reset(pi.hProcess);
    pid_ = pi.dwProcessId;
}

Child::~Child() {
    TerminateProcess(process_.get(), 0);
    // Waits up to 10 s so the process has ended before the next measurement.
    WaitForSingleObject(process_.get(), 10000);
}

namespace {
struct Ctx {
    DWORD pid;
    const char* cls;
    std::vector<HWND>* out;
};

BOOL CALLBACK Collect(HWND w, LPARAM p) {
    auto* c = reinterpret_cast<Ctx*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid == c->pid && IsWindowVisible(w) && std::string(cls) == c->cls) c->out->push_back(w);
    return TRUE;
}
}  // namespace

std::vector<HWND> Child::VisibleWindows(const char* windowClass) const {
    std::vector<HWND> found;
    Ctx ctx{pid_, windowClass, &found};
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&ctx));
    return found;
}

std::string BesideThisExe(const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return winkit::ExtractFilePath(path) + name;
}

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Frequency is read once; counts times 1000 over ticks per second give milliseconds.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}
