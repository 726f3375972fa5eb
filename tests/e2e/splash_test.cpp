// The splash's content, read from the running program's windows.
#include "e2e/driver/input.h"
#include "e2e/driver/kestrel_process.h"
#include "support/wait.h"
#include "ui/main_design.h"
#include "ui/ui_texts.h"

#include <gtest/gtest.h>

namespace {

// Reads the child's screen rectangle and maps it into the parent's client coordinates. The RECT is
// treated as two POINTs, its top-left and bottom-right corners, so a count of 2 converts both.
RECT RectIn(HWND parent, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(Splash, ShowsLogoVersionAndWebAddressInsideItsFrame) {
    e2e::KestrelProcess kestrel("");
    HWND main = kestrel.MainWindow();
    ASSERT_TRUE(main);
    // The controls may not exist yet when the main window first appears, so the test waits for
    // kLabel2 before reading any text.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return e2e::ChildById(main, main_ids::kLabel2) != nullptr; }));

    EXPECT_EQ(e2e::WindowText(main), texts::kSplashCaption);
    EXPECT_EQ(e2e::WindowText(e2e::ChildById(main, main_ids::kLabel1)), texts::MakerWebAddress);
    EXPECT_EQ(e2e::WindowText(e2e::ChildById(main, main_ids::kLabel2)), texts::kVersion);

    struct Place {
        int id;
        RECT rect;  // at 96 DPI; width and height of the labels follow their text
        bool sizedToText;
    };
    // Label entries carry 0 for right and bottom because only their left and top are fixed.
    const Place places[] = {
        {main_ids::kBevel1, {0, 0, 441, 210}, false},
        {main_ids::kImage1, {68, 60, 68 + 313, 60 + 52}, false},
        {main_ids::kLabel1, {168, 184, 0, 0}, true},
        {main_ids::kLabel2, {208, 120, 0, 0}, true},
    };
    for (const Place& p : places) {
        // Tags each failure with the control id, so a wrong position can be traced to its control.
        SCOPED_TRACE(p.id);
        const RECT r = RectIn(main, e2e::ChildById(main, p.id));
        EXPECT_EQ(r.left, p.rect.left);
        EXPECT_EQ(r.top, p.rect.top);
        if (!p.sizedToText) {
            EXPECT_EQ(r.right, p.rect.right);
            EXPECT_EQ(r.bottom, p.rect.bottom);
        } else {
            // A text-sized label must have a positive width and end inside the 441-pixel splash
            // frame.
            EXPECT_GT(r.right, r.left);
            EXPECT_LE(r.right, 441);
        }
    }
}

}  // namespace
