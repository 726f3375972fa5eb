// A link cut short at every length, as a reader meets a file that another program is still
// writing or that was truncated: the reader gives the target or nothing, and never fails.
#include "e2e/driver/shortcut_maker.h"
#include "guard/shortcut_target.h"
#include "support/temp_dir.h"
#include "winkit/com_apartment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(ShortcutTargetPrefixes, EveryPrefixOfAValidLinkGivesTheTargetOrNothing) {
    winkit::ComApartment com;
    testsupport::TempDir dir;
    const std::string target = dir.Write("tool.exe", "MZ");
    e2e::MakeShortcut(dir.File("whole.lnk"), target);
    std::ifstream in(dir.File("whole.lnk"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(whole.size(), 76u);  // at least the fixed header

    size_t readable = 0;
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::string path = dir.Write("cut.lnk", whole.substr(0, length));
        std::string read;
        ASSERT_NO_THROW(read = GetShortcutTarget(path)) << "length " << length;
        if (!read.empty()) {
            EXPECT_EQ(read, target) << "length " << length;
            ++readable;
        }
    }
    EXPECT_EQ(GetShortcutTarget(dir.Write("cut.lnk", whole)), target);
    std::printf("[ prefixes ] %zu bytes, %zu proper prefixes readable\n", whole.size(), readable);
}

}  // namespace
