// The registry monitor against throw-away keys: which watch index each change reports, keys that
// appear and vanish, and stopping.
#include "e2e/driver/scratch_key.h"
#include "guard/messages.h"
#include "guard/reg_monitor_thread.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using e2e::ScratchKey;

std::vector<WPARAM> g_reported;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_REGCHANGE) {
        g_reported.push_back(wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

bool Reported(WPARAM index) {
    for (WPARAM w : g_reported)
        if (w == index) return true;
    return false;
}

// A monitor sending to a window of the test's thread; the test pumps while it waits.
class RegMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KestrelRegChangeTarget";
        RegisterClassA(&wc);
        window_ = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(window_);
        g_reported.clear();
    }

    void TearDown() override {
        if (monitor_) {
            monitor_->Terminate();
            // Pumping, since the monitor may be in the middle of a send to this thread.
            EXPECT_TRUE(testsupport::WaitUntil([&] {
                PumpMessages();
                return monitor_->WaitFor(0);
            })) << "the monitor did not stop";
        }
        DestroyWindow(window_);
    }

    void StartMonitor(const std::vector<std::string>& paths, const char* rootName = "HKEY_CURRENT_USER") {
        TWatchList rows;
        for (const std::string& path : paths) rows.push_back({rootName, path});
        StartMonitor(rows);
    }
    void StartMonitor(const TWatchList& rows) {
        monitor_ = std::make_unique<TRegMonitorThread>(rows);
        monitor_->TargetWindow = window_;
        monitor_->Resume();
    }

    // Writes under the key again and again until the row's index is reported: the first writes may
    // come before the monitor has made its registrations.
    bool WriteUntilReported(const std::string& keyPath, WPARAM index) {
        int round = 0;
        return testsupport::WaitUntil(
            [&] {
                e2e::WriteString(keyPath, "probe", std::to_string(++round));
                PumpMessages();
                return Reported(index);
            },
            testsupport::kGenerousMs, 50);
    }

    bool WaitReported(WPARAM index) {
        return testsupport::WaitUntil([&] {
            PumpMessages();
            return Reported(index);
        });
    }

    const ScratchKey key_;
    HWND window_ = nullptr;
    std::unique_ptr<TRegMonitorThread> monitor_;
};

// Each test first writes under a row until it is reported (WriteUntilReported); since one thread
// arms all its rows before it waits, the other rows are armed by then. Later checks look at rows
// other than that one, so its repeated writes cannot answer for them.

TEST_F(RegMonitorTest, ChangeInSubkeyIsReported) {
    e2e::CreateKey(key_.Path("k"));
    e2e::CreateKey(key_.Path("ready"));
    StartMonitor({key_.Path("k"), key_.Path("ready")});
    ASSERT_TRUE(WriteUntilReported(key_.Path("ready"), 2));
    e2e::WriteString(key_.Path("k\\below"), "v", "1");
    EXPECT_TRUE(WaitReported(1));
}

struct IndexCase {
    const char* name;
    size_t rowCount;
    size_t changedRow;  // 1-based
};

class RegMonitorIndex : public RegMonitorTest, public ::testing::WithParamInterface<IndexCase> {};

// One wait takes at most 64 handles; rows beyond a thread's share keep their own index.
TEST_P(RegMonitorIndex, ReportsTheChangedRowsIndex) {
    std::vector<std::string> paths;
    for (size_t i = 1; i <= GetParam().rowCount; ++i) {
        paths.push_back(key_.Path(e2e::Numbered("k", i)));
        e2e::CreateKey(paths.back());
    }
    StartMonitor(paths);
    ASSERT_TRUE(WriteUntilReported(paths[GetParam().changedRow - 1], GetParam().changedRow));
    for (WPARAM w : g_reported) EXPECT_EQ(w, GetParam().changedRow);
}

INSTANTIATE_TEST_SUITE_P(Rows, RegMonitorIndex,
                         ::testing::Values(IndexCase{"ThirdOfThree", 3, 3}, IndexCase{"FirstOf70", 70, 1}, IndexCase{"LastOfFirstThread", 70, 63},
                                           IndexCase{"FirstOfSecondThread", 70, 64}, IndexCase{"Last70th", 70, 70},
                                           IndexCase{"Last200th", 200, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AppearingCase {
    const char* name;
    const char* watched;   // below the scratch key
    const char* removed;   // what is deleted to make the watched key vanish
};

class RegMonitorAppearing : public RegMonitorTest, public ::testing::WithParamInterface<AppearingCase> {};

// One registry operation per step, so each step is reported once and cannot answer for the next.
TEST_P(RegMonitorAppearing, KeyIsWatchedWheneverItExists) {
    const std::string watched = key_.Path(GetParam().watched);
    e2e::CreateKey(key_.Path("ready"));
    StartMonitor({watched, key_.Path("ready")});
    ASSERT_TRUE(WriteUntilReported(key_.Path("ready"), 2));

    for (int round = 1; round <= 2; ++round) {
        g_reported.clear();
        e2e::CreateKey(watched);
        ASSERT_TRUE(WaitReported(1)) << "appearing, round " << round;
        g_reported.clear();
        e2e::WriteString(watched, "v", "C:\\v.exe");
        ASSERT_TRUE(WaitReported(1)) << "a value, round " << round;
        g_reported.clear();
        e2e::DeleteKeyTree(key_.Path(GetParam().removed));
        ASSERT_TRUE(WaitReported(1)) << "vanishing, round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, RegMonitorAppearing,
                         ::testing::Values(AppearingCase{"ParentExists", "missing", "missing"},
                                           AppearingCase{"SeveralLevelsMissing", "a\\b\\c", "a"},
                                           AppearingCase{"OnlyTheLeafGoes", "a\\b\\c", "a\\b\\c"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegMonitorTest, LeadingBackslashRowIsWatched) {
    const std::string path = key_.Path("k");
    e2e::CreateKey(path);
    StartMonitor({"\\" + path});
    EXPECT_TRUE(WriteUntilReported(path, 1));
}

TEST_F(RegMonitorTest, RowsThatCannotBeWatchedLeaveTheOthersWatched) {
    const std::string path = key_.Path("k");
    e2e::CreateKey(path);
    StartMonitor(TWatchList{{"HKCU", path},
                            {"HKEY_PERFORMANCE_DATA", ""},
                            {"", ""},
                            {"HKEY_CURRENT_USER", "\\\\" + path},
                            {"HKEY_CURRENT_USER", path}});
    EXPECT_TRUE(WriteUntilReported(path, 5));
}

}  // namespace
