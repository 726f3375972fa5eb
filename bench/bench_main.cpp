// Benchmarks of the real Kestrel.exe beside minimal reference programs built
// the same way. Prints tables; never passes or fails anything.
//   bench_runner [latency|footprint|all]
#include "bench/child.h"
#include "bench/stats.h"
#include "e2e/driver/kestrel_process.h"
#include "e2e/driver/shortcut_maker.h"
#include "e2e/driver/process_usage.h"
#include "winkit/unique.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kRounds = 60;
constexpr char kBenchKey[] = "Software\\KestrelBench\\Latency";

// Polls until find() gives a window; returns the time it took, or -1.
double TimeUntil(const std::function<HWND()>& find, double start, HWND* found, double timeoutMs = 20000) {
    // Timing runs from the caller's start, not from this call, so the change made just before
    // polling is counted; Sleep(0) only gives up the time slice, which keeps polling finer than a
    // one-millisecond sleep would.
    for (;;) {
        if (HWND w = find()) {
            *found = w;
            return NowMs() - start;
        }
        if (NowMs() - start > timeoutMs) return -1;
        Sleep(0);
    }
}

// Waits at most 20 s until the window is hidden or destroyed, so the next round cannot find the
// dialog it just closed and time it again.
void WaitHidden(HWND window) {
    const double start = NowMs();
    while (IsWindow(window) && IsWindowVisible(window) && NowMs() - start < 20000) Sleep(1);
}

// Gives the first visible, enabled TfWarn window of the Kestrel process, or null, which TimeUntil
// takes as not yet.
HWND KestrelWarning(const e2e::KestrelProcess& k) {
    for (HWND w : k.Windows("TfWarn"))
        if (IsWindowVisible(w) && IsWindowEnabled(w)) return w;
    return nullptr;
}

// Posted, so the benchmark never blocks in the dialog's own handling of the click.
void PressAllow(HWND dialog) { PostMessageA(GetDlgItem(dialog, 201), BM_CLICK, 0, 0); }

// Times one warning from start, then allows it; false when none came.
bool TimeWarningAndAllow(const e2e::KestrelProcess& kestrel, double start, std::vector<double>& samples) {
    HWND dialog = nullptr;
    const double ms = TimeUntil([&] { return KestrelWarning(kestrel); }, start, &dialog);
    if (ms < 0) return false;
    // The sample is taken before the click, so only detection and display are timed, not the
    // answer.
    samples.push_back(ms);
    PressAllow(dialog);
    WaitHidden(dialog);
    return true;
}

// Closes every message box the reference shows until none comes for a while.
void DrainBoxes(const Child& ref) {
    double quietSince = NowMs();
    // Closing a box restarts the 300 ms quiet count, so boxes from several notifications of one
    // change are all closed before the next round starts.
    while (NowMs() - quietSince < 300) {
        auto boxes = ref.VisibleWindows("#32770");
        for (HWND b : boxes) {
            // WM_COMMAND with IDOK closes a message box the way its OK button does.
            PostMessageA(b, WM_COMMAND, IDOK, 0);
            WaitHidden(b);
            quietSince = NowMs();
        }
        Sleep(5);
    }
}

void PrintRow(const char* what, const Summary& s) {
    std::printf("| %-34s | %6zu | %9.1f | %9.1f |\n", what, s.count, s.median, s.p95);
}

void PrintLatencyHeader(const char* title) {
    std::printf("\n%s (ms, from the write by another process to a visible dialog)\n", title);
    std::printf("| %-34s | %6s | %9s | %9s |\n", "program", "n", "median", "p95");
    std::printf("|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(8, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str());
}

void RegistryLatency() {
    // Starting from an empty key means no value from an earlier run is already recorded.
    RegDeleteTreeA(HKEY_CURRENT_USER, kBenchKey);
    winkit::UniqueHkey key;
    RegCreateKeyExA(HKEY_CURRENT_USER, kBenchKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
    const std::string data = "C:\\bench\\updater.exe";
    auto write = [&](const std::string& name) {
        RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1));
    };

    std::vector<double> kestrelMs;
    {
        // The text gives the one watched key below HKEY_CURRENT_USER, as entry k.
        e2e::KestrelProcess kestrel(std::string("[HKEY_CURRENT_USER]\nk=") + kBenchKey + "\n");
        kestrel.WaitUntilGuarding();
        for (int i = 0; i < kRounds; ++i) {
            const double start = NowMs();
            // A fresh value name each round, k0 to k59, so every write is a value Kestrel has not
            // recorded and must ask about.
            write("k" + std::to_string(i));
            if (!TimeWarningAndAllow(kestrel, start, kestrelMs)) break;
        }
    }
    std::vector<double> refMs;
    {
        Child ref("\"" + BesideThisExe("ref_reg_watcher.exe") + "\" " + kBenchKey);
        // The first write only tells us the reference is armed.
        write("warmup");
        HWND box = nullptr;
        // Waits for the warm-up box without keeping its time; DrainBoxes then closes it and any
        // others.
        TimeUntil([&] { auto b = ref.VisibleWindows("#32770"); return b.empty() ? nullptr : b.front(); }, NowMs(), &box);
        DrainBoxes(ref);
        for (int i = 0; i < kRounds; ++i) {
            const double start = NowMs();
            write("r" + std::to_string(i));
            double ms = TimeUntil([&] { auto b = ref.VisibleWindows("#32770"); return b.empty() ? nullptr : b.front(); },
                                  start, &box);
            if (ms < 0) break;
            refMs.push_back(ms);
            // Boxes are closed before the next write, so a leftover box is never taken as the next
            // round's answer.
            DrainBoxes(ref);
        }
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, kBenchKey);
    PrintLatencyHeader("Registry change detection latency");
    Summary k = Summarise(kestrelMs), r = Summarise(refMs);
    PrintRow("Kestrel.exe (1 watched key)", k);
    PrintRow("reference: notify + MessageBox", r);
    // Summarise gives a median of 0 when no sample was kept, so the ratio is printed only when it
    // has a divisor.
    if (r.median > 0) std::printf("ratio of medians Kestrel/reference: %.2f\n", k.median / r.median);
}

std::string StartupFolder() {
    char path[MAX_PATH] = {};
    // The buffer starts zeroed, so a failed lookup yields an empty path.
    SHGetFolderPathA(nullptr, CSIDL_STARTUP, nullptr, 0, path);
    return path;
}

void StartupLatency() {
    const std::string folder = StartupFolder();
    const std::string target = "C:\\windows\\notepad.exe";
    std::vector<double> kestrelMs;
    {
        e2e::KestrelProcess kestrel("");
        kestrel.WaitUntilGuarding();
        for (int i = 0; i < kRounds; ++i) {
            // A new link name each round gives a file the guard has not listed before.
            const std::string link = folder + "\\bench" + std::to_string(i) + ".lnk";
            const double start = NowMs();
            e2e::MakeShortcut(link, target);
            if (!TimeWarningAndAllow(kestrel, start, kestrelMs)) break;
            // Removing the link after the answer puts the folder back as it was before the round.
            DeleteFileA(link.c_str());
        }
    }
    std::vector<double> refMs;
    {
        Child ref("\"" + BesideThisExe("ref_folder_watcher.exe") + "\" \"" + folder + "\"");
        const std::string warm = folder + "\\warmup.lnk";
        e2e::MakeShortcut(warm, target);
        HWND box = nullptr;
        TimeUntil([&] { auto b = ref.VisibleWindows("#32770"); return b.empty() ? nullptr : b.front(); }, NowMs(), &box);
        // The warm-up link is removed before draining, so the box its deletion causes is closed
        // here too.
        DeleteFileA(warm.c_str());
        DrainBoxes(ref);
        for (int i = 0; i < kRounds; ++i) {
            const std::string link = folder + "\\ref" + std::to_string(i) + ".lnk";
            const double start = NowMs();
            e2e::MakeShortcut(link, target);
            double ms = TimeUntil([&] { auto b = ref.VisibleWindows("#32770"); return b.empty() ? nullptr : b.front(); },
                                  start, &box);
            if (ms < 0) break;
            refMs.push_back(ms);
            // Deleting before draining lets the box for the deletion close now rather than be
            // timed as the next round.
            DeleteFileA(link.c_str());
            DrainBoxes(ref);
        }
    }
    PrintLatencyHeader("Startup folder shortcut detection latency");
    Summary k = Summarise(kestrelMs), r = Summarise(refMs);
    PrintRow("Kestrel.exe", k);
    PrintRow("reference: folder notify + MessageBox", r);
    if (r.median > 0) std::printf("ratio of medians Kestrel/reference: %.2f\n", k.median / r.median);
}

// Read from outside the same way for both programs (see e2e/driver/process_usage.h for why).
using Footprint = e2e::ProcessUsage;

double FileKb(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // An unreadable file counts as 0 KiB.
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return static_cast<double>(data.nFileSizeLow) / 1024;
}

void PrintFootprint(const char* what, const Footprint& f, double exeKb) {
    std::printf("| %-28s | %10zu | %10zu | %7zu | %7zu | %8.0f |\n", what, f.workingSetKb, f.privateKb, f.handles,
                f.threads, exeKb);
}

void FootprintTable() {
    std::string keys = "[HKEY_CURRENT_USER]\n";
    // Creates 64 real keys and writes each as k0 to k63 into the watch-list text, so Kestrel idles
    // with 64 watches.
    for (int i = 0; i < 64; ++i) {
        std::string path = std::string("Software\\KestrelBench\\Idle\\K") + std::to_string(i);
        winkit::UniqueHkey k;
        RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, k.put(), nullptr);
        keys += "k" + std::to_string(i) + "=" + path + "\n";
    }
    Footprint kestrel, empty;
    {
        e2e::KestrelProcess k(keys);
        k.WaitUntilGuarding();
        Sleep(2000);  // let start-up work settle before reading
        // Read inside the scope, while the process still runs.
        kestrel = e2e::ReadProcessUsage(k.Process(), k.Pid());
    }
    {
        Child e("\"" + BesideThisExe("empty_window.exe") + "\"");
        // Waits up to 20 s for the reference's window, then settles for the same 2 s as Kestrel,
        // so both are read in a like state.
        const double start = NowMs();
        while (!FindWindowA("EmptyWindow", nullptr) && NowMs() - start < 20000) Sleep(5);
        Sleep(2000);
        empty = e2e::ReadProcessUsage(e.Process(), e.Pid());
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\KestrelBench\\Idle");
    std::printf("\nFootprint after start (KiB; Kestrel with 64 watched keys; private = commit charge, handles from\n"
                "the system handle list, threads from the tool-help list)\n");
    std::printf("| %-28s | %10s | %10s | %7s | %7s | %8s |\n", "program", "working", "private", "handles", "threads",
                "exe KiB");
    std::printf("|------------------------------|------------|------------|---------|---------|----------|\n");
    PrintFootprint("Kestrel.exe", kestrel, FileKb(e2e::KestrelExePath()));
    PrintFootprint("empty Win32 window program", empty, FileKb(BesideThisExe("empty_window.exe")));
}

}  // namespace

int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // With no argument everything runs; a word other than latency, footprint or all runs nothing.
    const std::string what = argc > 1 ? argv[1] : "all";
    if (what == "latency" || what == "all") {
        RegistryLatency();
        StartupLatency();
    }
    if (what == "footprint" || what == "all") FootprintTable();
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
