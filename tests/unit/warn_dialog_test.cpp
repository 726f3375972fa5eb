// The warning dialog answered as a person would, from another thread, while
// the test's main thread runs the dialog exactly as the comparisons do.
#include "e2e/driver/input.h"
#include "e2e/driver/warnings.h"
#include "guard/verdict.h"
#include "support/wait.h"
#include "ui/ui_texts.h"
#include "ui/warn_ids.h"
#include "winkit/application.h"
#include "winkit/form.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

// except is a dialog to skip, so a second search can find the newer dialog. dialog holds the
// match, or null.
struct FindWarnContext {
    HWND except;
    HWND dialog = nullptr;
};

// Matches on window class, visibility and enabled state. Returning FALSE stops the enumeration at
// the first match.
BOOL CALLBACK FindWarn(HWND window, LPARAM param) {
    auto* ctx = reinterpret_cast<FindWarnContext*>(param);
    if (window != ctx->except && e2e::ClassName(window) == "TfWarn" && IsWindowVisible(window) &&
        IsWindowEnabled(window)) {
        ctx->dialog = window;
        return FALSE;
    }
    return TRUE;
}

// The newest dialog of the thread: visible and enabled (older ones are disabled).
HWND WaitForOwnWarning(DWORD thread, HWND except = nullptr) {
    // ctx.dialog is reset on every poll. If the wait times out it stays null, and callers check
    // for that before doing anything.
    FindWarnContext ctx{except};
    testsupport::WaitUntil([&] {
        ctx.dialog = nullptr;
        EnumThreadWindows(thread, &FindWarn, reinterpret_cast<LPARAM>(&ctx));
        return ctx.dialog != nullptr;
    });
    return ctx.dialog;
}

// Polls the focus of the dialog's thread until it is the control with id kButton1. Gives false if
// that never happens in time.
bool WaitForFocusOnAllow(HWND dialog) {
    HWND allow = e2e::ChildById(dialog, warn_ids::kButton1);
    return testsupport::WaitUntil([&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus == allow;
    });
}

// Sets up the application and its title. Each dialog test calls this before asking.
void StartApp() {
    winkit::App().Initialize();
    winkit::App().SetTitle(texts::kAppTitle);
}

// The "&" and "|" in these fields test how text and hints are shown.
const WarningText kShown{texts::kRegistryLocation, "HKEY_CURRENT_USER\\Software\\A & B", "Name|with bar",
                         "C:\\Program Files\\x.exe -q"};

// A virtual key plus its modifiers, pressed as one stroke.
struct Key {
    WORD vk;
    bool shift = false;
    bool alt = false;
};

// Keys pressed in order, and the verdict AskVerdict must return.
struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    int verdict;
};

class WarnDialogKeys : public ::testing::TestWithParam<KeyCase> {};

// The main thread asks while a second thread acts as the person. Focus must start on kButton1, and
// the application window must be visible while the dialog is up and hidden again afterwards.
TEST_P(WarnDialogKeys, GiveTheirVerdict) {
    StartApp();
    bool focusedAllow = false;
    bool appWindowVisible = false;
    // The main thread's id is captured here, because inside the new thread GetCurrentThreadId
    // would return that thread's own id.
    std::thread person([&, id = GetCurrentThreadId()] {
        HWND dialog = WaitForOwnWarning(id);
        if (!dialog) return;
        focusedAllow = WaitForFocusOnAllow(dialog);
        appWindowVisible = IsWindowVisible(winkit::App().Handle()) != FALSE;
        for (const Key& key : GetParam().keys) e2e::PressKey(dialog, key.vk, key.shift, key.alt);
        // Keys that were lost must fail the test, not hang it.
        if (!testsupport::WaitUntil([&] { return !IsWindowVisible(dialog); })) PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    // Blocks on this thread until the dialog is answered, so the person thread must do all the
    // clicking and typing.
    const int verdict = AskVerdict(kShown);
    person.join();

    EXPECT_TRUE(focusedAllow);
    EXPECT_EQ(verdict, GetParam().verdict);
    EXPECT_TRUE(appWindowVisible);
    EXPECT_FALSE(IsWindowVisible(winkit::App().Handle()));
}

// A key that does nothing is followed by one that answers: the answer proves the first left the dialog open.
INSTANTIATE_TEST_SUITE_P(
    Keys, WarnDialogKeys,
    ::testing::Values(KeyCase{"EnterAllows", {{VK_RETURN}}, 1}, KeyCase{"SpaceAllows", {{VK_SPACE}}, 1},
                      KeyCase{"TabEnterDenies", {{VK_TAB}, {VK_RETURN}}, 7},
                      KeyCase{"ShiftTabEnterDenies", {{VK_TAB, true}, {VK_RETURN}}, 7},
                      KeyCase{"TabTabEnterAllows", {{VK_TAB}, {VK_TAB}, {VK_RETURN}}, 1},
                      KeyCase{"RightSpaceDenies", {{VK_RIGHT}, {VK_SPACE}}, 7},
                      KeyCase{"DownEnterDenies", {{VK_DOWN}, {VK_RETURN}}, 7},
                      KeyCase{"LeftEnterDenies", {{VK_LEFT}, {VK_RETURN}}, 7},
                      KeyCase{"UpRightEnterAllows", {{VK_UP}, {VK_RIGHT}, {VK_RETURN}}, 1},
                      KeyCase{"EscapeLeavesItOpen", {{VK_ESCAPE}, {VK_RETURN}}, 1},
                      KeyCase{"AltF4Closes", {{VK_F4, false, true}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// If the close box cannot be used, WM_CLOSE ends the dialog so that AskVerdict returns and the
// join does not hang.
TEST(WarnDialog, CloseBoxGivesTwo) {
    StartApp();
    std::thread person([id = GetCurrentThreadId()] {
        HWND dialog = WaitForOwnWarning(id);
        if (dialog && !e2e::AnswerWarning(dialog, e2e::Answer::CloseBox)) PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(AskVerdict(kShown), 2);
    person.join();
}

// The dialog whose tooltips are wanted, and the text of each tool keyed by its control.
struct TooltipContext {
    HWND dialog;
    std::map<HWND, std::string> tips;
};

// Only tooltip windows owned by the dialog are read. Each tool is fetched with TTM_ENUMTOOLSA and
// then its text with TTM_GETTEXTA.
BOOL CALLBACK CollectTools(HWND window, LPARAM param) {
    auto* ctx = reinterpret_cast<TooltipContext*>(param);
    if (e2e::ClassName(window) != TOOLTIPS_CLASSA || GetWindow(window, GW_OWNER) != ctx->dialog) return TRUE;
    const LRESULT count = SendMessageA(window, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[1024] = {};
        TTTOOLINFOA info{};
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.lpszText = text;
        if (!SendMessageA(window, TTM_ENUMTOOLSA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info))) continue;
        // Set again so that TTM_GETTEXTA writes into the local buffer, whatever TTM_ENUMTOOLSA
        // left in the field.
        info.lpszText = text;
        SendMessageA(window, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
        // uId is taken as the control's window handle.
        ctx->tips[reinterpret_cast<HWND>(info.uId)] = text;
    }
    return TRUE;
}

// Every tool of the dialog's tooltips, by the control it belongs to.
std::map<HWND, std::string> Tooltips(HWND dialog) {
    TooltipContext ctx{dialog, {}};
    EnumThreadWindows(GetWindowThreadProcessId(dialog, nullptr), &CollectTools, reinterpret_cast<LPARAM>(&ctx));
    return ctx.tips;
}

TEST(WarnDialog, ShowsTheFieldsAsSetAndHintsUpToTheirBar) {
    StartApp();
    // The address mixes non-ASCII text and "&", the name contains "|", and the object is empty.
    const WarningText shown{texts::kUserStartup, "C:\\Users\\Пользователь\\Главное меню\\A & B", "Name|with bar", ""};
    e2e::Warning seen;
    std::map<int, std::string> tips;  // by field id
    std::thread person([&, id = GetCurrentThreadId()] {
        HWND dialog = WaitForOwnWarning(id);
        if (!dialog) return;
        seen = e2e::ReadWarning(dialog);
        // Tooltips are re-keyed by control id so they can be matched against the warn_ids fields.
        for (const auto& [tool, text] : Tooltips(dialog)) tips[GetDlgCtrlID(tool)] = text;
        if (!e2e::AnswerWarning(dialog, e2e::Answer::Allow)) PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(AskVerdict(shown), 1);
    person.join();

    ASSERT_TRUE(seen.window);
    EXPECT_EQ(seen.location, shown.location);
    EXPECT_EQ(seen.address, shown.address);
    EXPECT_EQ(seen.name, shown.name);
    EXPECT_EQ(seen.object, shown.object);
    const std::map<int, std::optional<std::string>> expected{
        {warn_ids::kLRasp, std::nullopt},         // never a tooltip
        {warn_ids::kLAddr, shown.address},        // the whole text, "&" included
        {warn_ids::kLName, std::string("Name")},  // up to the first "|"
        {warn_ids::kLObj, std::nullopt},          // an empty hint shows none
    };
    for (const auto& [id, tip] : expected) {
        // Labels any failure with the field id.
        SCOPED_TRACE(id);
        auto it = tips.find(id);
        if (!tip) {
            EXPECT_EQ(it, tips.end());
        } else {
            ASSERT_NE(it, tips.end());
            EXPECT_EQ(it->second, *tip);
        }
    }
}

// Opens a second warning on the main thread while the first one is up, as a change handler does.
constexpr UINT kOpenSecond = WM_APP + 7;
constexpr winkit::FormDesign kOpenerDesign{"KestrelWarnOpener", "opener", WS_POPUP, 0, 10, 10, RGB(255, 255, 255),
                                           false};

// Its handler calls AskVerdict for a second warning. Because the message is dispatched by the
// first dialog's loop, the second dialog opens nested on the same main thread.
class Opener : public winkit::Form {
public:
    Opener() : Form(kOpenerDesign) {
        OnMessage(kOpenSecond, [this](WPARAM, LPARAM) {
            secondVerdict = AskVerdict({texts::kAllUsersStartup, "C:\\second", "second.lnk", "C:\\second.exe"});
            return LRESULT{0};
        });
        Create();
    }
    // The verdict of the nested warning, read after the outer AskVerdict has returned.
    int secondVerdict = 0;
};

// The order is: find the older dialog, post kOpenSecond, find the newer one while skipping the
// older, deny it, wait for the older to be enabled again, then allow it.
TEST(WarnDialog, NewerDialogDisablesTheOlderUntilAnswered) {
    StartApp();
    Opener opener;
    bool olderDisabled = false, olderEnabledAfter = false;
    std::string newerAddress;
    std::thread person([&, id = GetCurrentThreadId()] {
        HWND older = WaitForOwnWarning(id);
        if (!older) return;
        // Posted to the opener so the main thread opens the second warning while the first one is
        // still up.
        PostMessageA(opener.Handle(), kOpenSecond, 0, 0);
        HWND newer = WaitForOwnWarning(id, older);
        if (newer) {
            olderDisabled = !IsWindowEnabled(older);
            newerAddress = e2e::ReadWarning(newer).address;
            if (!e2e::AnswerWarning(newer, e2e::Answer::Deny)) PostMessageA(newer, WM_CLOSE, 0, 0);
        }
        olderEnabledAfter = testsupport::WaitUntil([&] { return IsWindowEnabled(older) != FALSE; });
        if (!e2e::AnswerWarning(older, e2e::Answer::Allow)) PostMessageA(older, WM_CLOSE, 0, 0);
    });
    const int olderVerdict = AskVerdict(kShown);
    person.join();

    EXPECT_TRUE(olderDisabled);
    EXPECT_EQ(newerAddress, "C:\\second");
    // 7 is the value the key cases give for deny, and 1 the value for allow.
    EXPECT_EQ(opener.secondVerdict, 7);
    EXPECT_TRUE(olderEnabledAfter);
    EXPECT_EQ(olderVerdict, 1);
}

}  // namespace
