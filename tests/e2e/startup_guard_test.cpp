// The Startup folder guard of the real program: shortcuts dropped into the two
// Startup folders of this Wine prefix by this process, as an installer or
// malware would, and warnings answered as a person does.
//
// "No warning" is shown with a sentinel: after the change under test, a new
// shortcut that must raise a warning is dropped, and the first warning that
// comes has to be the sentinel's.
#include "e2e/driver/input.h"
#include "e2e/driver/kestrel_process.h"
#include "e2e/driver/shortcut_maker.h"
#include "e2e/driver/warnings.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "ui/ui_texts.h"
#include "winkit/unique.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <fstream>
#include <memory>
#include <set>

namespace {

using e2e::Answer;
using e2e::KestrelProcess;

struct Folder {
    int csidl;
    const char* location;
};

const Folder kAllUsers{CSIDL_COMMON_STARTUP, texts::kAllUsersStartup};
const Folder kCurrentUser{CSIDL_STARTUP, texts::kUserStartup};

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class StartupGuard : public ::testing::Test {
protected:
    void StartKestrel() {
        kestrel_ = std::make_unique<KestrelProcess>("");
        ASSERT_TRUE(kestrel_->WaitUntilGuarding());
    }

    static std::string PathIn(const Folder& folder, const std::string& name) {
        return e2e::SpecialFolder(folder.csidl) + "\\" + name;
    }
    std::string Drop(const Folder& folder, const std::string& name) {
        const std::string path = leftovers_.Add(PathIn(folder, name));
        e2e::MakeShortcut(path, target_);
        return path;
    }

    // The next warning, answered; fails the test when none comes.
    e2e::Warning Next(Answer answer) {
        e2e::Warning w = e2e::NextWarning(*kestrel_, answer);
        EXPECT_TRUE(w.window) << "no warning came";
        return w;
    }

    // Whatever happened before, the next warning is for a sentinel dropped now.
    void ExpectNextWarningIsSentinel(const Folder& folder) {
        Drop(folder, "sentinel.lnk");
        EXPECT_EQ(Next(Answer::Allow).name, "sentinel.lnk");
    }

    testsupport::TempDir targets_;
    const std::string target_ = targets_.Write("tool.exe", "MZ");
    e2e::Leftovers leftovers_;
    std::unique_ptr<KestrelProcess> kestrel_;
};

struct AnswerCase {
    const char* name;
    Folder folder;
    Answer answer;
    bool kept;
};

class StartupGuardAnswers : public StartupGuard, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StartupGuardAnswers, NewShortcutIsShownAndTheAnswerHolds) {
    const Folder& folder = GetParam().folder;
    StartKestrel();
    const std::string path = Drop(folder, "new app.lnk");

    const e2e::Warning w = Next(GetParam().answer);
    EXPECT_EQ(w.location, folder.location);
    EXPECT_EQ(w.address, e2e::SpecialFolder(folder.csidl));
    EXPECT_EQ(w.name, "new app.lnk");
    EXPECT_EQ(w.object, target_);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Exists(path) == GetParam().kept; }));
    EXPECT_EQ(e2e::VisibleWarningCount(*kestrel_), 0);

    // Not asked again, and a deletion raises nothing.
    ExpectNextWarningIsSentinel(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupGuardAnswers,
    ::testing::Values(AnswerCase{"AllUsersAllow", kAllUsers, Answer::Allow, true},
                      AnswerCase{"AllUsersDeny", kAllUsers, Answer::Deny, false},
                      AnswerCase{"AllUsersCloseBox", kAllUsers, Answer::CloseBox, true},
                      AnswerCase{"CurrentUserAllow", kCurrentUser, Answer::Allow, true},
                      AnswerCase{"CurrentUserDeny", kCurrentUser, Answer::Deny, false},
                      AnswerCase{"CurrentUserCloseBox", kCurrentUser, Answer::CloseBox, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupGuard, TwoNewShortcutsAtOnceAskInListingOrder) {
    StartKestrel();
    // While a warning of the folder is open its watcher waits, so both land in the next report.
    Drop(kCurrentUser, "blocker.lnk");
    HWND blocker = e2e::WaitForWarning(*kestrel_);
    ASSERT_TRUE(blocker);
    Drop(kCurrentUser, "first.lnk");
    Drop(kCurrentUser, "second.lnk");
    std::vector<std::string> order;
    WIN32_FIND_DATAA entry;
    winkit::UniqueFindHandle find(FindFirstFileA(PathIn(kCurrentUser, "*.lnk").c_str(), &entry));
    ASSERT_TRUE(find);
    do {
        const std::string name = entry.cFileName;
        if (name == "first.lnk" || name == "second.lnk") order.push_back(name);
    } while (FindNextFileA(find.get(), &entry));
    ASSERT_EQ(order.size(), 2u);
    ASSERT_TRUE(e2e::AnswerWarning(blocker, Answer::Allow));

    EXPECT_EQ(Next(Answer::Allow).name, order[0]);
    EXPECT_EQ(Next(Answer::Allow).name, order[1]);
    ExpectNextWarningIsSentinel(kCurrentUser);
}

// The second warning may open over the first (nested handling) at any moment, which
// disables the first; so each round closes whichever warning is the active one, by its
// close box, until both were seen and none is left.
TEST_F(StartupGuard, NewShortcutInEachFolderAtOnceAsksBoth) {
    StartKestrel();
    Drop(kAllUsers, "for all.lnk");
    Drop(kCurrentUser, "for me.lnk");
    std::set<std::pair<std::string, std::string>> seen;
    const bool settled = testsupport::WaitUntil([&] {
        for (HWND w : kestrel_->Windows("TfWarn")) {
            if (!IsWindowVisible(w) || !IsWindowEnabled(w)) continue;
            const e2e::Warning warning = e2e::ReadWarning(w);
            seen.insert({warning.location, warning.name});
            e2e::PressCloseBox(w);
        }
        return seen.size() >= 2 && e2e::VisibleWarningCount(*kestrel_) == 0;
    });
    EXPECT_TRUE(settled);
    const std::set<std::pair<std::string, std::string>> expected{{kAllUsers.location, "for all.lnk"},
                                                                  {kCurrentUser.location, "for me.lnk"}};
    EXPECT_EQ(seen, expected);
    ExpectNextWarningIsSentinel(kAllUsers);
    ExpectNextWarningIsSentinel(kCurrentUser);
}

// What a quiet change may touch: the existing shortcut, the folder, a place for targets.
struct QuietContext {
    std::string existing;
    std::string folder;
    const testsupport::TempDir& targets;
    e2e::Leftovers& leftovers;
};

struct QuietCase {
    const char* name;
    void (*act)(QuietContext& context);
};

class StartupGuardQuiet : public StartupGuard, public ::testing::WithParamInterface<QuietCase> {};

// Changes that bring no new shortcut name into the folder raise no warning.
TEST_P(StartupGuardQuiet, RaisesNoWarning) {
    const std::string existing = Drop(kCurrentUser, "existing.lnk");
    StartKestrel();
    QuietContext context{existing, e2e::SpecialFolder(kCurrentUser.csidl), targets_, leftovers_};
    GetParam().act(context);
    ExpectNextWarningIsSentinel(kCurrentUser);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StartupGuardQuiet,
    ::testing::Values(QuietCase{"ShortcutDeleted", [](QuietContext& c) { DeleteFileA(c.existing.c_str()); }},
                      QuietCase{"TargetChanged",
                                [](QuietContext& c) { e2e::MakeShortcut(c.existing, c.targets.Write("other.exe", "MZ")); }},
                      QuietCase{"TextFile",
                                [](QuietContext& c) {
                                    std::ofstream(c.leftovers.Add(c.folder + "\\readme.txt")) << "text";
                                }},
                      QuietCase{"ShortcutInSubFolderTools",
                                [](QuietContext& c) {
                                    CreateDirectoryA(c.leftovers.Add(c.folder + "\\Tools").c_str(), nullptr);
                                    e2e::MakeShortcut(c.leftovers.Add(c.folder + "\\Tools\\inside.lnk"),
                                                      c.targets.Write("inside.exe", "MZ"));
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RenameCase {
    const char* name;
    const char* to;
    bool throughAnotherFolder;  // Wine's MoveFile keeps the letter case of an existing name
};

class StartupGuardRename : public StartupGuard, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(StartupGuardRename, AsksForTheNewName) {
    const std::string from = Drop(kCurrentUser, "a.lnk");
    StartKestrel();
    const std::string to = leftovers_.Add(PathIn(kCurrentUser, GetParam().to));
    if (GetParam().throughAnotherFolder) {
        const std::string aside = targets_.File("aside.lnk");
        ASSERT_TRUE(MoveFileA(from.c_str(), aside.c_str()));
        ASSERT_TRUE(MoveFileA(aside.c_str(), to.c_str()));
    } else {
        ASSERT_TRUE(MoveFileA(from.c_str(), to.c_str()));
    }

    const e2e::Warning w = Next(Answer::Allow);
    EXPECT_EQ(w.name, GetParam().to);
    EXPECT_EQ(w.object, target_);
    ExpectNextWarningIsSentinel(kCurrentUser);
}

INSTANTIATE_TEST_SUITE_P(Names, StartupGuardRename,
                         ::testing::Values(RenameCase{"ToAnotherName", "b.lnk", false},
                                           RenameCase{"LetterCaseOnly", "A.lnk", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shortcut that cannot be read while it is looked up (here: held open by its
// writer, which then removes it) gets its warning after all attempts, with no
// launched object; denying it deletes nothing more and raises nothing more.
TEST_F(StartupGuard, ShortcutGoneBeforeItCouldBeReadShowsNoObjectAndDenyRaisesNothing) {
    StartKestrel();
    const std::string path = leftovers_.Add(PathIn(kCurrentUser, "vanishing.lnk"));
    winkit::UniqueHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                            FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    ASSERT_TRUE(writer.get() != INVALID_HANDLE_VALUE);

    HWND dialog = e2e::WaitForWarning(*kestrel_);
    ASSERT_TRUE(dialog);
    const e2e::Warning w = e2e::ReadWarning(dialog);
    writer.reset();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !Exists(path); }));
    EXPECT_EQ(w.name, "vanishing.lnk");
    EXPECT_EQ(w.object, "");
    ASSERT_TRUE(e2e::AnswerWarning(dialog, Answer::Deny));
    ExpectNextWarningIsSentinel(kCurrentUser);
}

}  // namespace
