// Start-up, hiding and the orderly end of the real program.
#include "e2e/driver/kestrel_process.h"
#include "guard/messages.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace {

using e2e::KestrelProcess;

// Key list handed to every KestrelProcess in this file except the keys.ini test: one entry under
// HKEY_CURRENT_USER.
const char kOneKey[] = "[HKEY_CURRENT_USER]\nk=Software\\KestrelSpineTest\n";

TEST(Spine, SplashShowsBorderlessThenHidesWithNothingLeftVisible) {
    KestrelProcess kestrel(kOneKey);
    HWND main = kestrel.MainWindow();
    ASSERT_TRUE(main);
    // Polls every 1 ms instead of the default 5, so `shown` is read as close as possible to the
    // moment the window became visible; the duration check below measures from it.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, 20000, 1));
    const ULONGLONG shown = GetTickCount64();

    RECT r;
    GetWindowRect(main, &r);
    // The splash frame is 441 by 210 pixels and has no caption; both bits of WS_CAPTION must be
    // clear.
    EXPECT_EQ(r.right - r.left, 441);
    EXPECT_EQ(r.bottom - r.top, 210);
    EXPECT_EQ(GetWindowLongA(main, GWL_STYLE) & WS_CAPTION, 0);

    ASSERT_TRUE(testsupport::WaitUntil([&] { return !IsWindowVisible(main); }, 20000, 1));
    // First sighting can only come after the real show, so this is a lower bound of the real time.
    EXPECT_GE(GetTickCount64() - shown, 480u);

    // Once the splash hides, the process keeps running with no visible window and no taskbar
    // button.
    EXPECT_TRUE(kestrel.VisibleWindows().empty());
    EXPECT_FALSE(kestrel.HasTaskbarEntry());
    EXPECT_TRUE(kestrel.Running());
}

// One close scenario: whether WM_CLOSE goes to the application window or the main window, and how
// many times it is posted.
struct CloseCase {
    const char* name;
    bool toAppWindow;
    int closes;
};

class SpineClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SpineClose, EndsWithExitCodeZero) {
    KestrelProcess kestrel(kOneKey);
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND target = GetParam().toAppWindow ? kestrel.AppWindow() : kestrel.MainWindow();
    ASSERT_TRUE(target);
    // With two posts, the second close arrives while the program is already ending, and it must
    // not change the exit code.
    for (int i = 0; i < GetParam().closes; ++i) PostMessageA(target, WM_CLOSE, 0, 0);
    // Starts at 99, so a wait that never writes the code cannot pass as exit code 0.
    DWORD code = 99;
    ASSERT_TRUE(kestrel.WaitForExit(20000, &code));
    EXPECT_EQ(code, 0u);
}

// Each case's `name` becomes the test name suffix, for example
// Targets/SpineClose.EndsWithExitCodeZero/AppWindowTwice.
INSTANTIATE_TEST_SUITE_P(Targets, SpineClose,
                         ::testing::Values(CloseCase{"MainWindow", false, 1}, CloseCase{"AppWindow", true, 1},
                                           CloseCase{"MainWindowTwice", false, 2},
                                           CloseCase{"AppWindowTwice", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Spine, ChangeMessageAfterCloseIsSkipped) {
    KestrelProcess kestrel(kOneKey);
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND main = kestrel.MainWindow();
    // Posted behind the close: it is handled after the registry accessor is released.
    PostMessageA(main, WM_CLOSE, 0, 0);
    // wParam 1 here and 2 below are values the out-of-range test does not use.
    PostMessageA(main, WM_REGCHANGE, 1, 0);
    PostMessageA(main, WM_STARTUPCHANGE, 2, 0);
    DWORD code = 99;
    ASSERT_TRUE(kestrel.WaitForExit(20000, &code));
    EXPECT_EQ(code, 0u);
}

TEST(Spine, ChangeMessagesOutOfRangeDoNothing) {
    KestrelProcess kestrel(kOneKey);
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND main = kestrel.MainWindow();
    // SendMessageTimeoutA returns only after the message is handled or 20 s pass. The values cover
    // zero, small and large numbers, and -1, the largest WPARAM.
    for (WPARAM w : {WPARAM{0}, WPARAM{2}, WPARAM{1000}, static_cast<WPARAM>(-1)})
        SendMessageTimeoutA(main, WM_REGCHANGE, w, 0, SMTO_NORMAL, 20000, nullptr);
    for (WPARAM w : {WPARAM{0}, WPARAM{3}, static_cast<WPARAM>(-1)})
        SendMessageTimeoutA(main, WM_STARTUPCHANGE, w, 0, SMTO_NORMAL, 20000, nullptr);
    EXPECT_TRUE(kestrel.Running());
    EXPECT_TRUE(kestrel.VisibleWindows().empty());
}

TEST(Spine, EndOfSessionQueryIsAnsweredYes) {
    KestrelProcess kestrel(kOneKey);
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    // The application window and the main window must each answer TRUE.
    for (HWND w : {kestrel.AppWindow(), kestrel.MainWindow()}) {
        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutA(w, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 20000, &answer));
        EXPECT_EQ(answer, TRUE);
    }
}

TEST(Spine, StartsWithoutKeysIni) {
    // An empty key list. The deletion removes any keys.ini in the program's folder, so the program
    // must reach guarding without one.
    KestrelProcess kestrel("");
    DeleteFileA((kestrel.Folder() + "\\keys.ini").c_str());
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    EXPECT_TRUE(kestrel.Running());
}

}  // namespace
