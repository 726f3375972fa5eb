// Reading a shell link's stored target from whatever lies at the path: real
// links written by the shell link object, and files that are no links at all.
#include "support/garbage.h"
#include "e2e/driver/shortcut_maker.h"
#include "guard/shortcut_target.h"
#include "support/temp_dir.h"
#include "winkit/com_apartment.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace {

using testsupport::Garbage;

using testsupport::TempDir;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TargetCase {
    const char* name;
    // Puts something at a path in dir and returns the path; target: what the reader must give.
    std::function<std::string(const TempDir& dir, std::string& target)> make;
};

const TargetCase kCases[] = {
    {"MissingFile", [](const TempDir& d, std::string&) { return d.File("none.lnk"); }},
    {"FolderNamedLikeALink",
     [](const TempDir& d, std::string&) {
         CreateDirectoryA(d.File("x.lnk").c_str(), nullptr);
         return d.File("x.lnk");
     }},
    {"ZeroLengthFile", [](const TempDir& d, std::string&) { return d.Write("empty.lnk", ""); }},
    {"GarbageFile", [](const TempDir& d, std::string&) { return d.Write("garbage.lnk", Garbage(4096)); }},
    {"LargeGarbageFile", [](const TempDir& d, std::string&) { return d.Write("large.lnk", Garbage(16 << 20)); }},
    {"LinkCutInsideItsHeader",
     [](const TempDir& d, std::string&) {
         e2e::MakeShortcut(d.File("whole.lnk"), d.Write("tool.exe", "MZ"));
         return d.Write("cut.lnk", ReadAll(d.File("whole.lnk")).substr(0, 40));
     }},
    {"ValidLink",
     [](const TempDir& d, std::string& target) {
         target = d.Write("tool.exe", "MZ");
         e2e::MakeShortcut(d.File("tool.lnk"), target);
         return d.File("tool.lnk");
     }},
    {"TargetDeletedSince",
     [](const TempDir& d, std::string& target) {
         target = d.Write("gone.exe", "MZ");
         e2e::MakeShortcut(d.File("gone.lnk"), target);
         DeleteFileA(target.c_str());
         return d.File("gone.lnk");
     }},
    {"NonAsciiNames",
     [](const TempDir& d, std::string& target) {
         target = d.Write("Программа.exe", "MZ");
         e2e::MakeShortcut(d.File("Пуск программы.lnk"), target);
         return d.File("Пуск программы.lnk");
     }},
    {"ShellFolderWithoutPath",
     [](const TempDir& d, std::string&) {
         e2e::MakeShortcutToShellFolder(d.File("controls.lnk"), CSIDL_CONTROLS);
         return d.File("controls.lnk");
     }},
};

class ShortcutTargetTest : public ::testing::TestWithParam<TargetCase> {
protected:
    winkit::ComApartment com_;
    TempDir dir_;
};

TEST_P(ShortcutTargetTest, GivesTheStoredPathOrNothing) {
    std::string expected;
    const std::string path = GetParam().make(dir_, expected);
    EXPECT_EQ(GetShortcutTarget(path), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ShortcutTargetTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ShortcutTargetAt : public ::testing::Test {
protected:
    winkit::ComApartment com_;
    TempDir dir_;
};

// Nothing is kept between calls: a link read while it was still empty reads fine once written.
TEST_F(ShortcutTargetAt, SameFileBeforeAndAfterItIsWritten) {
    const std::string target = dir_.Write("tool.exe", "MZ");
    e2e::MakeShortcut(dir_.File("model.lnk"), target);
    const std::string path = dir_.Write("late.lnk", "");
    EXPECT_EQ(GetShortcutTarget(path), "");
    dir_.Write("late.lnk", ReadAll(dir_.File("model.lnk")));
    EXPECT_EQ(GetShortcutTarget(path), target);
}

// File names come in the system's code page; the thread's locale must not change how they are read.
TEST_F(ShortcutTargetAt, NonAsciiNameUnderAnotherThreadLocale) {
    const std::string target = dir_.Write("Программа.exe", "MZ");
    const std::string path = dir_.File("Пуск.lnk");
    e2e::MakeShortcut(path, target);
    const LCID before = GetThreadLocale();
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    std::string read;
    EXPECT_NO_THROW(read = GetShortcutTarget(path));
    SetThreadLocale(before);
    EXPECT_EQ(read, target);
}

// Without COM on the thread the shell link object cannot be made: that is an error, not "no target".
TEST_F(ShortcutTargetAt, FailureToCreateTheLinkObjectIsThrown) {
    const std::string target = dir_.Write("tool.exe", "MZ");
    e2e::MakeShortcut(dir_.File("tool.lnk"), target);
    bool thrown = false;
    std::thread withoutCom([&] {
        try {
            GetShortcutTarget(dir_.File("tool.lnk"));
        } catch (const std::runtime_error& e) {
            thrown = *e.what() != '\0';  // with the system's text for the error box
        }
    });
    withoutCom.join();
    EXPECT_TRUE(thrown);
}

}  // namespace
