// The warning dialog and the splash laid out for the screen's DPI. Wine reads
// HKCU\Control Panel\Desktop LogPixels when a process starts, so the test sets
// it in its prefix and runs its own checks again in a child process, which
// then sees that DPI; the parent restores the setting and reports the child's result.
#include "support/render.h"
#include "support/wait.h"
#include "ui/main_design.h"
#include "ui/ui_texts.h"
#include "ui/warn.h"
#include "ui/warn_ids.h"
#include "winkit/application.h"
#include "winkit/unique.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr char kChildVariable[] = "KESTREL_LAYOUT_CHILD";

struct DpiCase {
    int dpi;
    SIZE warn;    // the dialog's client area
    SIZE splash;  // the splash's client area
};

class SplashLook : public winkit::Form {
public:
    SplashLook() : Form(kMainFormDesign) {
        AddControls(kMainControls);
        Create();
    }
};

RECT RectIn(HWND parent, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE ClientSize(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

SIZE TextSize(HFONT font, const std::string& text, UINT flags) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return {r.right - r.left, r.bottom - r.top};
}

// Where the control's drawing leaves marks on the white form, in form coordinates.
RECT InkIn(HWND form, HWND child) {
    RECT ink = testsupport::InkBounds(testsupport::RenderClient(child), 0xFFFFFF);
    const RECT r = RectIn(form, child);
    OffsetRect(&ink, r.left, r.top);
    return ink;
}

// Every text of the form is whole inside its control, every control inside the form, and no two texts' marks touch.
void ExpectNoTextClipped(HWND form, const std::set<int>& pathFields) {
    RECT client;
    GetClientRect(form, &client);
    std::vector<std::pair<std::string, RECT>> inks;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[1024] = {};
        GetWindowTextA(child, text, sizeof text);
        const RECT r = RectIn(form, child);
        SCOPED_TRACE(text);
        RECT inside;
        IntersectRect(&inside, &r, &client);
        EXPECT_TRUE(EqualRect(&inside, &r));
        if (!*text) continue;
        const auto font = reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0));
        ASSERT_TRUE(font);
        const SIZE box = ClientSize(child);
        std::string shown = text;
        if (pathFields.count(GetDlgCtrlID(child)))
            shown = testsupport::ShownText(font, text, box.cx, box.cy, DT_PATH_ELLIPSIS | DT_NOPREFIX | DT_EXPANDTABS);
        SIZE need = TextSize(font, shown, DT_NOPREFIX | DT_EXPANDTABS);
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (_stricmp(cls, "Button") == 0) need.cx += 4 * GetSystemMetrics(SM_CXEDGE);  // the button's frame
        EXPECT_LE(need.cx, box.cx);
        EXPECT_LE(need.cy, box.cy);
        const RECT ink = InkIn(form, child);
        for (const auto& [other, otherInk] : inks) {
            RECT overlap;
            EXPECT_FALSE(IntersectRect(&overlap, &ink, &otherInk)) << "touches " << other;
        }
        inks.emplace_back(text, ink);
    }
}

void ExpectSize(HWND window, int width96, int height96, int dpi) {
    const SIZE size = ClientSize(window);
    EXPECT_EQ(size.cx, MulDiv(width96, dpi, 96));
    EXPECT_EQ(size.cy, MulDiv(height96, dpi, 96));
}

void CheckLayout(const DpiCase& c) {
    ASSERT_EQ(winkit::ScreenDpi(), c.dpi);
    winkit::App().Initialize();
    winkit::App().SetTitle(texts::kAppTitle);

    TfWarn dialog;
    dialog.lRasp->SetCaption(texts::kAllUsersStartup);
    dialog.lAddr->SetCaption("C:\\Documents and Settings\\All Users\\Главное меню\\Программы\\Автозагрузка");
    dialog.lName->SetCaption("Обновление системы & драйверов");
    dialog.lObj->SetCaption("\"C:\\Program Files\\Example Software\\Update Service\\updater.exe\" /silent");
    const SIZE warn = ClientSize(dialog.Handle());
    EXPECT_EQ(warn.cx, c.warn.cx);
    EXPECT_EQ(warn.cy, c.warn.cy);
    ExpectSize(dialog.Image1->Handle(), 76, 283, c.dpi);
    ExpectSize(dialog.Image2->Handle(), 48, 48, c.dpi);
    {
        SCOPED_TRACE("warning dialog");
        ExpectNoTextClipped(dialog.Handle(), {warn_ids::kLRasp, warn_ids::kLAddr, warn_ids::kLName, warn_ids::kLObj});
    }

    SplashLook splash;
    const SIZE size = ClientSize(splash.Handle());
    EXPECT_EQ(size.cx, c.splash.cx);
    EXPECT_EQ(size.cy, c.splash.cy);
    ExpectSize(GetDlgItem(splash.Handle(), main_ids::kImage1), 313, 52, c.dpi);
    ExpectSize(GetDlgItem(splash.Handle(), main_ids::kBevel1), 441, 210, c.dpi);
    {
        SCOPED_TRACE("splash");
        ExpectNoTextClipped(splash.Handle(), {});
    }
}

// Sets the screen DPI that programs started from now on see, and puts the old setting back.
class ScopedLogPixels {
public:
    explicit ScopedLogPixels(DWORD dpi) {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, key_.put(), nullptr);
        DWORD size = sizeof old_;
        had_ = RegQueryValueExA(key_.get(), "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) ==
               ERROR_SUCCESS;
        RegSetValueExA(key_.get(), "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~ScopedLogPixels() {
        if (had_) RegSetValueExA(key_.get(), "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
        else RegDeleteValueA(key_.get(), "LogPixels");
    }
    ScopedLogPixels(const ScopedLogPixels&) = delete;
    ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;

private:
    winkit::UniqueHkey key_;
    DWORD old_ = 0;
    bool had_ = false;
};

// Runs this test program with a filter for one test and kChildVariable set; its exit code, and its output.
DWORD RunChild(const std::string& filter, std::string& output) {
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    winkit::UniqueHandle readEnd, writeEnd;
    if (!CreatePipe(readEnd.put(), writeEnd.put(), &inherit, 0)) return 998;
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = writeEnd.get();
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string commandLine;
    commandLine.append("\"").append(exe).append("\" --gtest_filter=").append(filter);
    PROCESS_INFORMATION pi{};
    SetEnvironmentVariableA(kChildVariable, "1");
    const BOOL started = CreateProcessA(exe, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA(kChildVariable, nullptr);
    writeEnd.reset();
    if (!started) return 997;
    winkit::UniqueHandle process(pi.hProcess), thread(pi.hThread);
    std::thread reader([&] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd.get(), buffer, sizeof buffer, &got, nullptr) && got) output.append(buffer, got);
    });
    // A child that hangs is ended, so the test fails instead of waiting for ever.
    if (WaitForSingleObject(process.get(), testsupport::kGenerousMs * 3) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 996);
    WaitForSingleObject(process.get(), INFINITE);
    reader.join();
    DWORD code = 995;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

class LayoutAtDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(LayoutAtDpi, ScalesWithTheScreenAndClipsNoText) {
    if (std::getenv(kChildVariable)) {
        CheckLayout(GetParam());
        return;
    }
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    ScopedLogPixels dpi(static_cast<DWORD>(GetParam().dpi));
    std::string output;
    const DWORD code = RunChild(std::string(self->test_suite_name()) + "." + self->name(), output);
    EXPECT_EQ(code, 0u) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Dpis, LayoutAtDpi,
                         ::testing::Values(DpiCase{96, {536, 353}, {441, 210}}, DpiCase{144, {804, 530}, {662, 315}}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

TEST(WarnPictures, WarningSignBlendsOverTheWhiteForm) {
    winkit::App().Initialize();
    TfWarn dialog;
    const testsupport::Pixels sign = testsupport::RenderClient(dialog.Image2->Handle());
    ASSERT_EQ(sign.width, 48);
    EXPECT_EQ(sign.At(0, 0), 0xFFFFFFu);     // transparent corner: the form shows
    EXPECT_EQ(sign.At(47, 0), 0xFFFFFFu);
    const std::uint32_t middle = sign.At(24, 40);  // below the exclamation mark: the yellow sign
    EXPECT_GT((middle >> 16) & 0xFF, 200u);
    EXPECT_LT(middle & 0xFF, 100u);
    // A quarter-opaque dark pixel of the sign's edge comes out as the blend of it with white.
    EXPECT_NEAR(static_cast<int>(sign.At(0, 40) & 0xFF), 200, 8);
}

}  // namespace
