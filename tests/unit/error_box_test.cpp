// An exception that escapes a message handler is shown in the application's
// error box, and the form goes on handling messages afterwards.
#include "support/wait.h"
#include "winkit/application.h"
#include "winkit/form.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr UINT kThrowMessage = WM_APP + 1;
constexpr UINT kPingMessage = WM_APP + 2;
constexpr winkit::FormDesign kDesign{"KestrelThrowingForm", "throwing", WS_POPUP, 0, 100, 50, RGB(255, 255, 255), false};

class ThrowingForm : public winkit::Form {
public:
    explicit ThrowingForm(std::string message) : Form(kDesign) {
        // The message is captured by value so the handler throws the text this form was made with;
        // the ping handler's fixed 42 later shows that messages are still answered.
        OnMessage(kThrowMessage, [message](WPARAM, LPARAM) -> LRESULT { throw std::runtime_error(message); });
        OnMessage(kPingMessage, [](WPARAM, LPARAM) -> LRESULT { return 42; });
    }
};

struct BoxSeen {
    std::string caption;
    std::string text;
    bool errorIcon = false;
};

struct FindBoxContext {
    HWND box = nullptr;
};

// EnumThreadWindows callback: the first visible window of the standard dialog class #32770 is
// stored and FALSE ends the enumeration; any other window keeps it going.
BOOL CALLBACK FindBox(HWND window, LPARAM param) {
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(window)) {
        reinterpret_cast<FindBoxContext*>(param)->box = window;
        return FALSE;
    }
    return TRUE;
}

std::string Text(HWND window) {
    char buffer[1024] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

// Reads the box the main thread shows, as a person would, and presses OK.
BoxSeen AnswerErrorBox(DWORD mainThread) {
    BoxSeen seen;
    FindBoxContext ctx;
    testsupport::WaitUntil([&] {
        EnumThreadWindows(mainThread, &FindBox, reinterpret_cast<LPARAM>(&ctx));
        return ctx.box != nullptr;
    });
    // No box appeared within the wait: the empty result makes the test's checks fail instead of
    // hanging.
    if (!ctx.box) return seen;
    seen.caption = Text(ctx.box);
    // Among the box's Static children, one with SS_ICON marks the error icon and the last
    // non-empty text one is taken as the message.
    for (HWND child = GetWindow(ctx.box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (std::string(cls) != "Static") continue;
        if (GetWindowLongA(child, GWL_STYLE) & SS_ICON) seen.errorIcon = true;
        else if (!Text(child).empty()) seen.text = Text(child);
    }
    // Posting OK closes the box, which lets the main thread's SendMessage return.
    PostMessageA(ctx.box, WM_COMMAND, IDOK, 0);
    return seen;
}

struct ErrorCase {
    const char* message;
    const char* shown;
};

class ErrorBoxTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorBoxTest, ShowsTextWithFullStopAndGoesOn) {
    winkit::App().Initialize();
    winkit::App().SetTitle("KestrelTitle");
    ThrowingForm form(GetParam().message);
    form.Create();

    BoxSeen seen;
    // The answerer starts first because SendMessage runs the throwing handler on this thread and
    // stays in the modal box until it is answered; the id is captured here so it names the main
    // thread, not the answerer.
    std::thread answerer([&, id = GetCurrentThreadId()] { seen = AnswerErrorBox(id); });
    SendMessageA(form.Handle(), kThrowMessage, 0, 0);
    answerer.join();

    EXPECT_EQ(seen.caption, "KestrelTitle");
    EXPECT_EQ(seen.text, GetParam().shown);
    EXPECT_TRUE(seen.errorIcon);
    EXPECT_EQ(SendMessageA(form.Handle(), kPingMessage, 0, 0), 42);
}

// A full stop is added to a message without one and not doubled on one that already ends with it.
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTest,
                         ::testing::Values(ErrorCase{"Failed to get data for 'x'", "Failed to get data for 'x'."},
                                           ErrorCase{"Already ends.", "Already ends."}));

}  // namespace
