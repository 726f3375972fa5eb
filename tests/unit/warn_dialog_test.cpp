// The warning dialog answered as a person would, from another thread.
#include "e2e/driver/input.h"
#include "e2e/driver/warnings.h"
#include "guard/verdict.h"
#include "support/wait.h"
#include "ui/ui_texts.h"
#include "winkit/application.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct FindWarnContext {
    HWND dialog = nullptr;
};

BOOL CALLBACK FindWarn(HWND window, LPARAM param) {
    if (e2e::ClassName(window) == "TfWarn" && IsWindowVisible(window) && IsWindowEnabled(window)) {
        reinterpret_cast<FindWarnContext*>(param)->dialog = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForOwnWarning(DWORD thread) {
    FindWarnContext ctx;
    testsupport::WaitUntil([&] {
        EnumThreadWindows(thread, &FindWarn, reinterpret_cast<LPARAM>(&ctx));
        return ctx.dialog != nullptr;
    });
    return ctx.dialog;
}

struct AnswerCase {
    const char* name;
    e2e::Answer answer;
    int verdict;
};

class WarnDialogAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WarnDialogAnswers, GiveTheirVerdictAndShowTheFields) {
    winkit::App().Initialize();
    winkit::App().SetTitle(texts::kAppTitle);
    const WarningText shown{texts::kRegistryLocation, "HKEY_CURRENT_USER\\Software\\A & B", "Name|with bar",
                            "C:\\Program Files\\x.exe -q"};
    e2e::Warning seen;
    bool appWindowVisible = false;
    std::thread person([&, id = GetCurrentThreadId()] {
        HWND dialog = WaitForOwnWarning(id);
        if (!dialog) return;
        seen = e2e::ReadWarning(dialog);
        appWindowVisible = IsWindowVisible(winkit::App().Handle()) != FALSE;
        // A lost answer must fail the test, not hang it.
        if (!e2e::AnswerWarning(dialog, GetParam().answer)) PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    const int verdict = AskVerdict(shown);
    person.join();

    EXPECT_EQ(verdict, GetParam().verdict);
    EXPECT_EQ(seen.location, shown.location);
    EXPECT_EQ(seen.address, shown.address);
    EXPECT_EQ(seen.name, shown.name);
    EXPECT_EQ(seen.object, shown.object);
    EXPECT_TRUE(appWindowVisible);
    EXPECT_FALSE(IsWindowVisible(winkit::App().Handle()));
}

INSTANTIATE_TEST_SUITE_P(Keys, WarnDialogAnswers,
                         ::testing::Values(AnswerCase{"EnterAllows", e2e::Answer::Allow, 1},
                                           AnswerCase{"TabEnterDenies", e2e::Answer::Deny, 7},
                                           AnswerCase{"CloseBoxCloses", e2e::Answer::CloseBox, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
