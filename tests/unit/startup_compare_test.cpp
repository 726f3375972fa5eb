// The Startup folder comparison with real folders, real links and the verdict
// seam answering in place of the dialog: what is asked, what is deleted, and
// what the accepted snapshot holds afterwards, folder by folder.
#include "e2e/driver/shortcut_maker.h"
#include "guard/startup_compare.h"
#include "guard/startup_snapshot.h"
#include "guard/verdict.h"
#include "support/temp_dir.h"
#include "ui/ui_texts.h"
#include "winkit/com_apartment.h"
#include "winkit/unique.h"
#include "winkit/wide_text.h"

#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <deque>
#include <functional>
#include <stdexcept>

namespace {

using testsupport::TempDir;

// Any attribute value other than INVALID_FILE_ATTRIBUTES counts as present, so a folder at the
// path would also pass.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Takes the vector by value and sorts that copy, so a comparison ignores listing order when only
// the set of names matters.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Fixture that replaces the dialog with a scripted verdict source. all_ and user_ act as the two
// Startup folders, and targets_ holds the program every link points at, kept apart so it never
// shows up in a comparison.
class CompareShortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The source records the warning, then runs the onAsk_ hook, then answers from the front
        // of answers_. Once the queue is empty it answers allow, so a case with more warnings than
        // answers still finishes. The source it replaces is kept in previous_.
        previous_ = SetVerdictSource([this](const WarningText& warning) {
            asked_.push_back(warning);
            if (onAsk_) onAsk_(warning);
            if (answers_.empty()) return kVerdictAllow;
            const int verdict = answers_.front();
            answers_.pop_front();
            return verdict;
        });
    }
    // Puts the earlier source back, so the lambda that captures this is never called after the
    // fixture is gone.
    void TearDown() override { SetVerdictSource(std::move(previous_)); }

    // The tests compare all_ as folder 1 and user_ as folder 2, which are their positions in this
    // list after the empty first entry.
    TShortArray Snapshot() const { return TakeShortSnapshot({"", all_.Path(), user_.Path()}); }
    // Writes a real shell link to target_ and returns its full path.
    std::string Drop(const TempDir& folder, const std::string& name) const {
        e2e::MakeShortcut(folder.File(name), target_);
        return folder.File(name);
    }
    // In each entry, [0] is the folder path and [1] the file name. Only entries of the given
    // folder are kept, in snapshot order.
    static std::vector<std::string> Names(const TShortArray& shorts, const TempDir& folder) {
        std::vector<std::string> names;
        for (const TShortEntry& entry : shorts)
            if (entry[0] == folder.Path()) names.push_back(entry[1]);
        return names;
    }
    // Warning names in the order the warnings were asked.
    std::vector<std::string> AskedNames() const {
        std::vector<std::string> names;
        for (const WarningText& w : asked_) names.push_back(w.name);
        return names;
    }

    // Members are built in declaration order, so COM is up before any folder exists, and targets_
    // exists before target_ writes into it.
    winkit::ComApartment com_;
    TempDir all_, user_, targets_;
    const std::string target_ = targets_.Write("tool.exe", "MZ");
    // Every warning the comparison raised, including ones answered by the default allow.
    std::vector<WarningText> asked_;
    // Verdicts given out in order, one per warning.
    std::deque<int> answers_;
    // Runs while the warning is pending and before its answer is returned, so a test can change
    // the world at exactly that moment.
    std::function<void(const WarningText&)> onAsk_;
    VerdictSource previous_;
};

// The verdict to give for the single new link, and whether that link should still be on disk
// afterwards.
struct VerdictCase {
    const char* name;
    int verdict;
    bool kept;
};

class CompareShortsVerdict : public CompareShortsTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(CompareShortsVerdict, AsksOnceAndCarriesOutTheAnswer) {
    Drop(user_, "known.lnk");
    TShortArray accepted = Snapshot();
    const std::string added = Drop(user_, "new.lnk");
    answers_ = {GetParam().verdict};
    // accepted is updated in place, and the second call below works on that updated copy.
    CompareStartupFolder(2, user_.Path(), accepted, Snapshot());

    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].location, texts::kUserStartup);
    EXPECT_EQ(asked_[0].address, user_.Path());
    EXPECT_EQ(asked_[0].name, "new.lnk");
    EXPECT_EQ(asked_[0].object, target_);
    EXPECT_EQ(Exists(added), GetParam().kept);

    // The next report of the folder finds nothing new.
    CompareStartupFolder(2, user_.Path(), accepted, Snapshot());
    // Still one warning: after allow or close, new.lnk is accepted; after deny, it is gone from
    // disk.
    EXPECT_EQ(asked_.size(), 1u);
    const std::vector<std::string> expected =
        GetParam().kept ? std::vector<std::string>{"known.lnk", "new.lnk"} : std::vector<std::string>{"known.lnk"};
    EXPECT_EQ(Sorted(Names(accepted, user_)), expected);
}

// Closing the dialog keeps the file just as allow does.
INSTANTIATE_TEST_SUITE_P(Answers, CompareShortsVerdict,
                         ::testing::Values(VerdictCase{"Allow", kVerdictAllow, true},
                                           VerdictCase{"Deny", kVerdictDeny, false},
                                           VerdictCase{"Closed", kVerdictClosed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One verdict for each new link, given in the order the folder lists them.
struct SequenceCase {
    const char* name;
    std::vector<int> verdicts;
};

class CompareShortsSequence : public CompareShortsTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(CompareShortsSequence, AsksInListingOrderAndAcceptsAllButTheDenied) {
    Drop(user_, "known.lnk");
    const std::string removed = Drop(user_, "removed.lnk");
    TShortArray accepted = Snapshot();
    // Kept so that an all-deny run can be checked against the exact prior snapshot.
    const TShortArray before = accepted;
    DeleteFileA(removed.c_str());
    Drop(user_, "a.lnk");
    Drop(user_, "b.lnk");
    const TShortArray fresh = Snapshot();
    std::vector<std::string> order;
    // The expected asking order is taken from the fresh listing rather than assumed alphabetical.
    for (const std::string& name : Names(fresh, user_))
        if (name != "known.lnk") order.push_back(name);
    answers_.assign(GetParam().verdicts.begin(), GetParam().verdicts.end());

    CompareStartupFolder(2, user_.Path(), accepted, fresh);

    EXPECT_EQ(AskedNames(), order);
    std::vector<std::string> expected{"known.lnk"};
    for (size_t i = 0; i < order.size(); ++i) {
        const bool denied = GetParam().verdicts[i] == kVerdictDeny;
        EXPECT_EQ(Exists(user_.File(order[i])), !denied) << order[i];
        if (!denied) expected.push_back(order[i]);
    }
    const bool allDenied = expected.size() == 1;
    // When every new link is denied, accepted must stay exactly as before, still listing
    // removed.lnk. Otherwise it holds the folder as it is now without the denied links, so
    // removed.lnk drops out.
    if (allDenied) {
        EXPECT_EQ(accepted, before);
    } else {
        EXPECT_EQ(Sorted(Names(accepted, user_)), Sorted(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CompareShortsSequence,
                         ::testing::Values(SequenceCase{"DenyThenAllow", {kVerdictDeny, kVerdictAllow}},
                                           SequenceCase{"AllowThenDeny", {kVerdictAllow, kVerdictDeny}},
                                           SequenceCase{"BothAllowed", {kVerdictAllow, kVerdictClosed}},
                                           SequenceCase{"BothDenied", {kVerdictDeny, kVerdictDeny}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Name matching is case-sensitive: a.lnk renamed to A.lnk is asked about as a new link.
TEST_F(CompareShortsTest, LetterCaseMakesANewName) {
    const std::string old = Drop(user_, "a.lnk");
    TShortArray accepted = Snapshot();
    // Through another folder: Wine's MoveFile keeps the letter case of the existing name.
    ASSERT_TRUE(MoveFileA(old.c_str(), targets_.File("a.lnk").c_str()));
    // The second move gives the file its new letter case inside user_.
    ASSERT_TRUE(MoveFileA(targets_.File("a.lnk").c_str(), user_.File("A.lnk").c_str()));
    CompareStartupFolder(2, user_.Path(), accepted, Snapshot());
    EXPECT_EQ(AskedNames(), std::vector<std::string>{"A.lnk"});
}

struct FolderCase {
    const char* name;
    bool newInFolder1;
};

class CompareShortsPerFolder : public CompareShortsTest, public ::testing::WithParamInterface<FolderCase> {};

// A comparison of one folder accepts nothing of the other: its new shortcut is asked about at its own report.
TEST_P(CompareShortsPerFolder, OtherFolderIsLeftForItsOwnReport) {
    Drop(all_, "common.lnk");
    Drop(user_, "mine.lnk");
    TShortArray accepted = Snapshot();
    if (GetParam().newInFolder1) Drop(all_, "one.lnk");
    Drop(user_, "two.lnk");
    const TShortArray fresh = Snapshot();

    // fresh already lists two.lnk in user_. The check below shows that a folder-1 comparison
    // leaves user_'s accepted entries untouched.
    CompareStartupFolder(1, all_.Path(), accepted, fresh);
    if (GetParam().newInFolder1) {
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_EQ(asked_[0].location, texts::kAllUsersStartup);
        EXPECT_EQ(asked_[0].address, all_.Path());
        EXPECT_EQ(asked_[0].name, "one.lnk");
    } else {
        EXPECT_TRUE(asked_.empty());
    }
    EXPECT_EQ(Names(accepted, user_), std::vector<std::string>{"mine.lnk"});

    // Cleared so the next check sees only the folder-2 warnings.
    asked_.clear();
    CompareStartupFolder(2, user_.Path(), accepted, fresh);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].location, texts::kUserStartup);
    EXPECT_EQ(asked_[0].name, "two.lnk");
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareShortsPerFolder,
                         ::testing::Values(FolderCase{"AfterAnAllow", true}, FolderCase{"WhenNothingWasNewThere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The writer still holds its new link when the user denies it: the deletion waits for the file
// to be let go instead of leaving a denied shortcut behind.
TEST_F(CompareShortsTest, DenyOfAShortcutStillHeldOpenDeletesItOnceLetGo) {
    // Taken before busy.lnk exists, so busy.lnk is new in fresh.
    TShortArray accepted = Snapshot();
    const std::string busy = Drop(user_, "busy.lnk");
    const TShortArray fresh = Snapshot();
    // The file is opened without FILE_SHARE_DELETE, so deleting it fails while this handle stays
    // open.
    winkit::UniqueHandle held(
        CreateFileA(busy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
    std::thread letGo;
    // The handle is closed 50 ms after the warning appears, so the deny answer arrives while the
    // file is still held and the deletion has to retry.
    onAsk_ = [&](const WarningText&) {
        letGo = std::thread([&] {
            Sleep(50);  // the writer's last moments with the file
            held.reset();
        });
    };
    answers_ = {kVerdictDeny};

    CompareStartupFolder(2, user_.Path(), accepted, fresh);
    // The thread exists only if the hook ran, which is why the join is guarded.
    if (letGo.joinable()) letGo.join();

    ASSERT_EQ(AskedNames(), std::vector<std::string>{"busy.lnk"});
    EXPECT_FALSE(Exists(busy));
}

// Listed, then gone before its warning: every attempt fails, the warning shows no launched
// object, and deny finds nothing to delete.
TEST_F(CompareShortsTest, ShortcutRemovedBeforeItsWarning) {
    const std::string known = Drop(user_, "known.lnk");
    TShortArray accepted = Snapshot();
    const std::string gone = Drop(user_, "gone.lnk");
    const TShortArray fresh = Snapshot();
    // The file is deleted after fresh was taken, so the comparison still lists it.
    DeleteFileA(gone.c_str());
    answers_ = {kVerdictDeny};

    CompareStartupFolder(2, user_.Path(), accepted, fresh);

    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].name, "gone.lnk");
    EXPECT_EQ(asked_[0].object, "");
    EXPECT_TRUE(Exists(known));
    // gone.lnk is not accepted, because the answer was deny.
    EXPECT_EQ(Names(accepted, user_), std::vector<std::string>{"known.lnk"});
}

// A program that is still writing its link: the look-up lets waiting messages through once,
// here the message that completes the file, and the warning then shows the target.
UINT gWriteLinkMessage = WM_APP + 7;
// Holds the write step for one test and runs on the message thread. It is cleared after the
// comparison.
std::function<void()> gWriteLink;

// Runs gWriteLink only for the agreed message while it is set. Every other message goes to
// DefWindowProcA.
LRESULT CALLBACK WriterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == gWriteLinkMessage && gWriteLink) {
        gWriteLink();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(CompareShortsTest, LinkCompletedDuringTheLookUp) {
    TShortArray accepted = Snapshot();
    // Empty when the snapshot is taken, so the first read of its target gives nothing.
    const std::string late = user_.Write("late.lnk", "");
    const TShortArray fresh = Snapshot();
    // The model link sits in targets_, so the comparison never sees it.
    e2e::MakeShortcut(targets_.File("model.lnk"), target_);

    WNDCLASSA wc{};
    wc.lpfnWndProc = &WriterProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KestrelTestLinkWriter";
    RegisterClassA(&wc);
    // A message-only window on this thread. Its posted message is handled only if the comparison
    // pumps messages during the look-up.
    winkit::UniqueHwnd writer(CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              wc.hInstance, nullptr));
    ASSERT_TRUE(writer);
    gWriteLink = [&] { CopyFileA(targets_.File("model.lnk").c_str(), late.c_str(), FALSE); };
    PostMessageA(writer.get(), gWriteLinkMessage, 0, 0);

    CompareStartupFolder(2, user_.Path(), accepted, fresh);
    // Cleared so a later message cannot call a lambda whose captured references are gone.
    gWriteLink = nullptr;

    // object equal to target_ shows the copy ran inside the look-up and the look-up read the link
    // again afterwards.
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].object, target_);
}

// An error that ends the comparison early (the shell link object cannot be made any more)
// leaves the allowed shortcut accepted and the one never asked about unaccepted.
TEST_F(CompareShortsTest, ErrorPartWayAcceptsNothingUnasked) {
    TShortArray accepted = Snapshot();
    Drop(user_, "a.lnk");
    Drop(user_, "b.lnk");
    const TShortArray fresh = Snapshot();
    const std::vector<std::string> order = Names(fresh, user_);
    ASSERT_EQ(order.size(), 2u);
    // Tears COM down while the first warning is pending, so making the link object for the second
    // name throws.
    onAsk_ = [](const WarningText&) { OleUninitialize(); };

    EXPECT_THROW(CompareStartupFolder(2, user_.Path(), accepted, fresh), std::runtime_error);
    // Brings COM back for the rest of the fixture.
    OleInitialize(nullptr);

    EXPECT_EQ(AskedNames(), std::vector<std::string>{order[0]});
    // The first link got the default allow and is accepted; the second was never asked about and
    // is not.
    EXPECT_EQ(Names(accepted, user_), std::vector<std::string>{order[0]});
}

// A name outside the ANSI code page reaches the program with "?" in it. Its warning comes
// (without a launched object), and a deny must not reach another file through the "?".
TEST_F(CompareShortsTest, NameOutsideTheCodePageDeniedDeletesNoOtherFile) {
    const std::string known = Drop(user_, "ab.lnk");
    TShortArray accepted = Snapshot();
    const std::wstring wide = winkit::AnsiToWide(user_.Path()) + L"\\\u7a0b\u5e8f.lnk";
    // Written through the wide API so that the name keeps characters the ANSI listing cannot show.
    // TRUE makes the copy fail if the name already exists.
    ASSERT_TRUE(CopyFileW(winkit::AnsiToWide(known).c_str(), wide.c_str(), TRUE));
    answers_ = {kVerdictDeny};

    CompareStartupFolder(2, user_.Path(), accepted, Snapshot());

    ASSERT_EQ(asked_.size(), 1u);
    // Each character outside the code page becomes "?".
    EXPECT_EQ(asked_[0].name, "??.lnk");
    EXPECT_EQ(asked_[0].object, "");
    EXPECT_TRUE(Exists(known));
}

}  // namespace
