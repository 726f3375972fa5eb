// A broken or hostile keys.ini must not stop the guard from starting, nor
// crash, hang or leave a window up; the program still ends in order.
#include "support/garbage.h"
#include "e2e/driver/kestrel_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::Garbage;

// No section name here is a root key, so RootKeyFromName gives null and no row is ever watched.
// Even so, 10000 rows take 159 monitor threads of up to 63 rows each.
std::string ManySections(int count) {
    std::string ini;
    for (int i = 0; i < count; ++i) ini += "[HKEY_CURRENT_USER" + std::to_string(i) + "]\nk=Software\\X\n";
    return ini;
}

// Rows under a real root key, so each one is armed and waited on; 5000 rows take 80 monitor
// threads.
std::string ManyEntries(int count) {
    std::string ini = "[HKEY_CURRENT_USER]\n";
    for (int i = 0; i < count; ++i) ini += "k" + std::to_string(i) + "=Software\\KestrelBadIni\\K" + std::to_string(i) + "\n";
    return ini;
}

// A 100000-character section, entry name and value, then a valid section whose key path is just as
// long.
std::string LongLines() {
    const std::string longText(100000, 'x');
    return "[" + longText + "]\n" + longText + "=" + longText + "\n[HKEY_CURRENT_USER]\nk=" + longText + "\n";
}

struct BadIniCase {
    const char* name;
    std::string content;
};

class BadKeysIni : public ::testing::TestWithParam<BadIniCase> {};

TEST_P(BadKeysIni, StartsHiddenAndEndsInOrder) {
    e2e::KestrelProcess kestrel(GetParam().content);
    ASSERT_TRUE(kestrel.WaitUntilGuarding(120000));
    EXPECT_TRUE(kestrel.Running());
    EXPECT_TRUE(kestrel.VisibleWindows().empty());
    PostMessageA(kestrel.MainWindow(), WM_CLOSE, 0, 0);
    // Preset to a nonzero code, so a code left unset cannot pass as 0.
    DWORD code = 99;
    ASSERT_TRUE(kestrel.WaitForExit(60000, &code));
    EXPECT_EQ(code, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadKeysIni,
                         ::testing::Values(BadIniCase{"BinaryGarbage", Garbage(64 * 1024)},
                                           BadIniCase{"TenThousandSections", ManySections(10000)},
                                           BadIniCase{"HundredThousandCharacterLines", LongLines()},
                                           BadIniCase{"FiveThousandEntries", ManyEntries(5000)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
