// How the guard's work grows with what it watches: one registry snapshot of 64 keys, one
// comparison of one key, and one listing of the Startup folders, at 10, 100 and 1000 entries.
// Prints a table; passes or fails nothing.
#include "bench/child.h"
#include "bench/stats.h"
#include "e2e/driver/shortcut_maker.h"
#include "guard/reg_compare.h"
#include "guard/reg_snapshot.h"
#include "guard/startup_snapshot.h"
#include "guard/verdict.h"
#include "support/temp_dir.h"
#include "winkit/com_apartment.h"
#include "winkit/unique.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every size fills all 64 keys, so a registry snapshot should hold 64 times n entries, 640 at n =
// 10.
constexpr int kKeys = 64;
constexpr int kSizes[] = {10, 100, 1000};
const std::string kScaleRoot = "Software\\KestrelBench\\Scale";

// Median of a few timed runs; setup runs before each, outside the timing.
double MedianMs(int runs, const std::function<void()>& setup, const std::function<void()>& work) {
    std::vector<double> samples;
    // With 11 runs Summarise takes the sixth fastest, index 5, as the median.
    for (int i = 0; i < runs; ++i) {
        setup();
        const double start = NowMs();
        work();
        samples.push_back(NowMs() - start);
    }
    return Summarise(samples).median;
}

TWatchList FillKeys(int values) {
    // Clearing the root first leaves each key holding exactly values entries, whatever an earlier
    // run wrote.
    RegDeleteTreeA(HKEY_CURRENT_USER, kScaleRoot.c_str());
    TWatchList rows;
    for (int k = 0; k < kKeys; ++k) {
        const std::string path = kScaleRoot + "\\K" + std::to_string(k);
        winkit::UniqueHkey key;
        RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
        for (int v = 0; v < values; ++v) {
            const std::string name = "value" + std::to_string(v);
            // Data differs per value, so no two entries are equal.
            const std::string data = "C:\\Program Files\\Vendor " + std::to_string(v) + "\\updater.exe /background";
            RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>(data.size() + 1));
        }
        // Each key becomes one watch row for the snapshot reader.
        rows.push_back({"HKEY_CURRENT_USER", path});
    }
    return rows;
}

struct Row {
    int size;
    double snapshotMs, compareKnownMs, compareNewMs, folderMs;
};

std::string Growth(double small, double large) {
    // A non-positive smaller time has no ratio; otherwise, for example, 0.5 ms then 5.0 ms prints
    // x10.0.
    if (small <= 0) return "   -";
    char text[32];
    std::snprintf(text, sizeof text, "x%.1f", large / small);
    return text;
}

// Expects exactly three rows, one per entry of kSizes; the member pointer picks which timing
// column is compared.
void PrintGrowth(const char* what, const std::vector<Row>& rows, double Row::*field) {
    std::printf("| %-44s | %9s | %9s |\n", what, Growth(rows[0].*field, rows[1].*field).c_str(),
                Growth(rows[1].*field, rows[2].*field).c_str());
}

}  // namespace

int main() {
    winkit::ComApartment com;
    // Answers at once, so a comparison's time is its own, not a person's.
    SetVerdictSource([](const WarningText&) { return kVerdictAllow; });

    testsupport::TempDir dir;
    // One real shortcut is made and its bytes read, then copied into every link of the folder
    // test.
    e2e::MakeShortcut(dir.File("model.lnk"), "C:\\windows\\notepad.exe");
    std::ifstream in(dir.File("model.lnk"), std::ios::binary);
    const std::string link((std::istreambuf_iterator<char>(in)), {});

    std::vector<Row> rows;
    // Sizes run in ascending order, so rows 0, 1 and 2 hold n = 10, 100 and 1000.
    for (int size : kSizes) {
        Row row{size, 0, 0, 0, 0};
        const TWatchList watched = FillKeys(size);
        winkit::Registry reg;
        TRegArray snapshot;
        // Three runs at 1000 keep the run time bounded; the header below states the same counts.
        const int runs = size >= 1000 ? 3 : 11;
        // The snapshot taken here is the data both comparisons below work from.
        row.snapshotMs = MedianMs(runs, [] {}, [&] { ReadRegSnapshot(reg, watched, snapshot); });

        // One key compared: first with every value known, then with every value new to it.
        const WatchRow& key = watched[kKeys / 2];
        const std::string keyText = RegKeyText(key.rootName, key.keyPath);
        TRegArray stored;
        // CompareRegKey rewrites this key's entries in stored, so the setup restores stored before
        // every run to start each run alike.
        row.compareKnownMs = MedianMs(runs, [&] { stored = snapshot; },
                                      [&] { CompareRegKey(key.rootName, key.keyPath, stored, snapshot); });
        // With the key's entries erased, each of its n values is new and asked about: 100 verdicts
        // at n = 100, each answered allow at once.
        row.compareNewMs = MedianMs(
            runs, [&] { stored = snapshot; std::erase_if(stored, [&](const TRegEntry& e) { return e[0] == keyText; }); },
            [&] { CompareRegKey(key.rootName, key.keyPath, stored, snapshot); });

        // A folder of size links beside an empty one: the listing a folder change takes.
        testsupport::TempDir folder, empty;
        for (int i = 0; i < size; ++i) folder.Write("app" + std::to_string(i) + ".lnk", link);
        // Slot 0 stays empty, as in the main form's StartupDirs; slot 1 holds the links, slot 2
        // nothing.
        const TStartupDirs dirs{"", folder.Path(), empty.Path()};
        TShortArray shorts;
        row.folderMs = MedianMs(runs, [] {}, [&] { shorts = TakeShortSnapshot(dirs); });
        rows.push_back(row);
        // Checks what the last snapshots held: at n = 100, 6400 registry entries and 100 links.
        if (shorts.size() != static_cast<size_t>(size) || snapshot.size() != static_cast<size_t>(kKeys * size))
            std::printf("warning: %d values gave %zu entries, %d links gave %zu\n", size, snapshot.size(), size,
                        shorts.size());
    }
    // Removes all keys this run created.
    RegDeleteTreeA(HKEY_CURRENT_USER, kScaleRoot.c_str());

    std::printf("\nScale (ms, median of 11 runs, 3 at 1000; verdicts answered at once through the verdict seam)\n");
    std::printf("| %-8s | %16s | %18s | %18s | %16s |\n", "entries", "reg snapshot", "compare: all known",
                "compare: all new", "folder snapshot");
    std::printf("| %-8s | %16s | %18s | %18s | %16s |\n", "", "64 keys x n", "1 key, n values", "1 key, n values",
                "n links");
    std::printf("|----------|------------------|--------------------|--------------------|------------------|\n");
    for (const Row& r : rows)
        std::printf("| %8d | %16.2f | %18.3f | %18.3f | %16.2f |\n", r.size, r.snapshotMs, r.compareKnownMs,
                    r.compareNewMs, r.folderMs);
    std::printf("\nGrowth per 10x entries (x10 is linear, x100 quadratic)\n");
    std::printf("| %-44s | %9s | %9s |\n", "operation", "10->100", "100->1000");
    std::printf("|----------------------------------------------|-----------|-----------|\n");
    PrintGrowth("registry snapshot (64 keys x n values)", rows, &Row::snapshotMs);
    PrintGrowth("comparison, all known (1 key, n values)", rows, &Row::compareKnownMs);
    PrintGrowth("comparison, all new (1 key, n questions)", rows, &Row::compareNewMs);
    PrintGrowth("folder snapshot (n links)", rows, &Row::folderMs);
    std::fflush(stdout);
    return 0;
}
