// The banner as the pointer meets it: a hand cursor over it, and a click only
// when the button goes down and up over it. (What the click opens, the maker's
// web address in the default browser, is left to a person: under Wine it starts a browser.)
#include "ui/warn.h"
#include "winkit/application.h"

#include <gtest/gtest.h>

namespace {

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

TEST(Banner, ShowsAHandCursor) {
    winkit::App().Initialize();
    TfWarn dialog;
    HWND banner = dialog.Image1->Handle();
    SendMessageA(banner, WM_SETCURSOR, reinterpret_cast<WPARAM>(banner), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

struct ClickCase {
    const char* name;
    LPARAM down, up;
    bool clicked;
};

TEST(Banner, ClicksOnlyWhenPressedAndReleasedOverIt) {
    winkit::App().Initialize();
    const ClickCase cases[] = {
        {"inside", At(10, 10), At(20, 30), true},
        {"released outside", At(10, 10), At(500, 10), false},
        {"released left of it", At(10, 10), At(-5, 10), false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        TfWarn dialog;
        int clicks = 0;
        dialog.Image1->SetOnClick([&] { ++clicks; });
        HWND banner = dialog.Image1->Handle();
        SendMessageA(banner, WM_LBUTTONDOWN, MK_LBUTTON, c.down);
        SendMessageA(banner, WM_LBUTTONUP, 0, c.up);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        // A release without a press before it is no click either.
        SendMessageA(banner, WM_LBUTTONUP, 0, At(10, 10));
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    }
}

}  // namespace
