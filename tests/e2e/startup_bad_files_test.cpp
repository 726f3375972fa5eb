// Broken and hostile .lnk files moved into a Startup folder whole, as an installer would: empty,
// a valid link cut short, random bytes, 50 MB of garbage. Kestrel asks about each, with an empty
// launched object when there is none to read, deny deletes only that file, and it goes on guarding.
#include "support/garbage.h"
#include "e2e/driver/kestrel_process.h"
#include "e2e/driver/shortcut_maker.h"
#include "e2e/driver/warnings.h"
#include "support/temp_dir.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using testsupport::Garbage;

using e2e::Answer;

struct BadFile {
    const char* name;
    // The file's bytes, from those of a valid link.
    std::function<std::string(const std::string& validLink)> bytes;
    bool mayBeReadable;  // a long enough prefix may still hold the whole target
};

const BadFile kBadFiles[] = {
    {"Empty", [](const std::string&) { return std::string(); }, false},
    {"FirstByte", [](const std::string& link) { return link.substr(0, 1); }, false},
    {"HeaderOnly", [](const std::string& link) { return link.substr(0, 76); }, false},
    {"HalfALink", [](const std::string& link) { return link.substr(0, link.size() / 2); }, true},
    {"AllButTheLastByte", [](const std::string& link) { return link.substr(0, link.size() - 1); }, true},
    {"RandomBytes", [](const std::string&) { return Garbage(4096); }, false},
    {"HugeGarbage", [](const std::string&) { return Garbage(50u << 20); }, false},
};

class StartupBadFiles : public ::testing::TestWithParam<BadFile> {
protected:
    std::string UserFolder() const { return e2e::SpecialFolder(CSIDL_STARTUP); }

    testsupport::TempDir dir_;
    const std::string target_ = dir_.Write("tool.exe", "MZ");
    e2e::Leftovers leftovers_;
};

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST_P(StartupBadFiles, IsAskedAboutAndDenyDeletesOnlyIt) {
    e2e::MakeShortcut(dir_.File("valid.lnk"), target_);
    std::ifstream in(dir_.File("valid.lnk"), std::ios::binary);
    const std::string valid((std::istreambuf_iterator<char>(in)), {});
    const std::string keep = leftovers_.Add(UserFolder() + "\\keep.lnk");
    e2e::MakeShortcut(keep, target_);

    e2e::KestrelProcess kestrel("");
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    const std::string staged = dir_.Write("bad.lnk", GetParam().bytes(valid));
    const std::string bad = leftovers_.Add(UserFolder() + "\\bad.lnk");
    ASSERT_TRUE(MoveFileA(staged.c_str(), bad.c_str()));

    // Unreadable links take 2000 read attempts before the warning shows.
    HWND dialog = e2e::WaitForWarning(kestrel, 120000);
    ASSERT_TRUE(dialog) << "no warning came";
    const e2e::Warning w = e2e::ReadWarning(dialog);
    EXPECT_EQ(w.name, "bad.lnk");
    if (GetParam().mayBeReadable && !w.object.empty()) EXPECT_EQ(w.object, target_);
    else EXPECT_EQ(w.object, "");
    ASSERT_TRUE(e2e::AnswerWarning(dialog, Answer::Deny));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !Exists(bad); }));
    EXPECT_TRUE(Exists(keep));

    // Still guarding, and nothing else is waiting: the next warning is the sentinel's.
    e2e::MakeShortcut(leftovers_.Add(UserFolder() + "\\sentinel.lnk"), target_);
    EXPECT_EQ(e2e::NextWarning(kestrel, Answer::Allow).name, "sentinel.lnk");
    EXPECT_TRUE(Exists(keep));
    EXPECT_TRUE(kestrel.Running());
}

INSTANTIATE_TEST_SUITE_P(Files, StartupBadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
