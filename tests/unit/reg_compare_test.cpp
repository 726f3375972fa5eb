// The registry comparison against a throw-away key, answered through the verdict seam.
#include "e2e/driver/scratch_key.h"
#include "guard/reg_compare.h"
#include "guard/reg_snapshot.h"
#include "guard/verdict.h"
#include "ui/ui_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using e2e::ScratchKey;

// Answers warnings from a script, records what each one showed, and fails on one too many.
class ScriptedVerdicts {
public:
    // Installs itself as the verdict source for its lifetime and gives the scripted answers in
    // order. With {Deny, Allow}, the first warning gets Deny and the second Allow. A third warning
    // is recorded, fails the test and gets Allow. The object must outlive every Change call that
    // can raise a warning.
    explicit ScriptedVerdicts(std::vector<int> answers, std::function<void()> onAsk = {})
        : answers_(std::move(answers)), onAsk_(std::move(onAsk)) {
        // SetVerdictSource hands back the source it replaces, and the destructor puts that source
        // back. The lambda captures this, so copying is deleted below.
        previous_ = SetVerdictSource([this](const WarningText& w) { return Answer(w); });
    }
    ~ScriptedVerdicts() { SetVerdictSource(std::move(previous_)); }
    ScriptedVerdicts(const ScriptedVerdicts&) = delete;
    ScriptedVerdicts& operator=(const ScriptedVerdicts&) = delete;

    // Names in the order the warnings came, unexpected ones included, because Answer records
    // before it checks the script.
    std::vector<std::string> AskedNames() const {
        std::vector<std::string> names;
        for (const WarningText& w : asked_) names.push_back(w.name);
        return names;
    }
    const std::vector<WarningText>& Asked() const { return asked_; }

private:
    // Records the warning first and then runs onAsk_. onAsk_ stands in for the message loop that a
    // real warning runs while it waits. The answer index is the count asked so far minus one.
    int Answer(const WarningText& warning) {
        asked_.push_back(warning);
        if (onAsk_) onAsk_();
        // Example: with two scripted answers, the third warning makes asked_ hold 3, so 3 > 2 and
        // it fails. Returning Allow there deletes nothing, so the rest of the comparison still
        // runs.
        if (asked_.size() > answers_.size()) {
            ADD_FAILURE() << "unexpected warning for " << warning.name;
            return kVerdictAllow;
        }
        return answers_[asked_.size() - 1];
    }

    std::vector<int> answers_;
    std::function<void()> onAsk_;
    std::vector<WarningText> asked_;
    VerdictSource previous_;
};

// The controller's registry state, driven as WMRegChange drives it.
class RegCompareTest : public ::testing::Test {
protected:
    // Replaces the default single row with HKEY_CURRENT_USER rows in the given order. Call it
    // before Start, because Start reads rows_.
    void Watch(std::initializer_list<std::string> paths) {
        rows_.clear();
        for (const std::string& path : paths) rows_.push_back({"HKEY_CURRENT_USER", path});
    }
    // Takes the baseline snapshot of every row into RegOld.
    void Start() { ReadRegSnapshot(reg_, rows_, RegOld); }
    // Rereads every row into RegNew but compares only the chosen row's key. The tests below check
    // which entries the answers carry over into RegOld.
    void Change(size_t row) {
        ReadRegSnapshot(reg_, rows_, RegNew);
        CompareRegKey(rows_[row].rootName, rows_[row].keyPath, RegOld, RegNew);
    }
    // The key text a warning shows as its address for this row, for example
    // "HKEY_CURRENT_USER\\<path>".
    std::string KeyText(size_t row) const { return RegKeyText(rows_[row].rootName, rows_[row].keyPath); }

    // Declared before rows_ so that rows_'s default row can use key_.Path(), since members are
    // initialized in declaration order.
    const ScratchKey key_;
    TWatchList rows_{{"HKEY_CURRENT_USER", key_.Path()}};
    winkit::Registry reg_;
    TRegArray RegOld;
    TRegArray RegNew;
};

// The answer to the single new value, and whether that value must still exist afterwards. Closing
// the box keeps it, as Allow does.
struct AnswerCase {
    const char* name;
    int verdict;
    bool valueStays;
};

class RegCompareAnswers : public RegCompareTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RegCompareAnswers, NewValueIsAskedOnceAndTheAnswerCarriedOut) {
    e2e::WriteString(key_.Path(), "old", "C:\\old.exe");
    Start();
    // A copy of the baseline, kept to check that Deny takes nothing into RegOld.
    const TRegArray before = RegOld;
    e2e::WriteString(key_.Path(), "new", "C:\\new.exe -q");

    // The second answer is for the "next" value written later.
    ScriptedVerdicts verdicts({GetParam().verdict, kVerdictAllow});
    Change(0);
    ASSERT_EQ(verdicts.Asked().size(), 1u);
    const WarningText& shown = verdicts.Asked()[0];
    EXPECT_EQ(shown.location, texts::kRegistryLocation);
    EXPECT_EQ(shown.address, "HKEY_CURRENT_USER\\" + key_.Path());
    EXPECT_EQ(shown.name, "new");
    EXPECT_EQ(shown.object, "C:\\new.exe -q");
    // Only Deny deletes the value, and the neighbouring "old" value survives every answer.
    EXPECT_EQ(e2e::ReadValue(key_.Path(), "new").has_value(), GetParam().valueStays);
    EXPECT_TRUE(e2e::ReadValue(key_.Path(), "old").has_value());
    if (!GetParam().valueStays) {
        EXPECT_EQ(RegOld, before);
    }

    // The key's next change asks about its own new value only.
    e2e::WriteString(key_.Path(), "next", "C:\\next.exe");
    // With Allow or Close "new" has been taken in, and with Deny it is gone from the key, so in
    // every case only "next" is new.
    Change(0);
    EXPECT_EQ(verdicts.AskedNames(), (std::vector<std::string>{"new", "next"}));
}

INSTANTIATE_TEST_SUITE_P(Verdicts, RegCompareAnswers,
                         ::testing::Values(AnswerCase{"Allow", kVerdictAllow, true},
                                           AnswerCase{"Deny", kVerdictDeny, false},
                                           AnswerCase{"CloseBox", kVerdictClosed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value whose data changed counts as new and is shown with its new data. Deny deletes the whole
// value rather than putting the old data back.
TEST_F(RegCompareTest, ChangedDataIsAskedWithNewDataAndDenyDeletesTheValue) {
    e2e::WriteString(key_.Path(), "v", "C:\\one.exe");
    Start();
    e2e::WriteString(key_.Path(), "v", "C:\\two.exe");
    ScriptedVerdicts verdicts({kVerdictDeny});
    Change(0);
    ASSERT_EQ(verdicts.Asked().size(), 1u);
    EXPECT_EQ(verdicts.Asked()[0].name, "v");
    EXPECT_EQ(verdicts.Asked()[0].object, "C:\\two.exe");
    EXPECT_FALSE(e2e::ReadValue(key_.Path(), "v").has_value());
}

// The data comparison is exact, so a change of letter case alone raises a warning.
TEST_F(RegCompareTest, DataDifferingOnlyInLetterCaseCountsAsChanged) {
    e2e::WriteString(key_.Path(), "v", "C:\\one.exe");
    Start();
    e2e::WriteString(key_.Path(), "v", "c:\\ONE.exe");
    ScriptedVerdicts verdicts({kVerdictAllow});
    Change(0);
    EXPECT_EQ(verdicts.AskedNames(), (std::vector<std::string>{"v"}));
}

// A change made between Start and Change that must raise no question.
struct QuietCase {
    const char* name;
    std::function<void(const ScratchKey&)> change;
};

class RegCompareQuiet : public RegCompareTest, public ::testing::WithParamInterface<QuietCase> {};

// No question is asked, and afterwards RegOld matches the fresh snapshot, so the whole key state
// is taken in.
TEST_P(RegCompareQuiet, AsksNothingAndTakesTheKeyAsItIs) {
    e2e::WriteString(key_.Path(), "kept", "C:\\kept.exe");
    e2e::WriteString(key_.Path(), "gone", "C:\\gone.exe");
    Start();
    GetParam().change(key_);
    // The empty script turns any warning into a test failure.
    ScriptedVerdicts verdicts({});
    Change(0);
    EXPECT_TRUE(verdicts.Asked().empty());
    EXPECT_EQ(RegOld, RegNew);
}

// A removal and three kinds of change the snapshot does not record: an expand string, a DWORD, and
// a value in a subkey. The last case changes nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Changes, RegCompareQuiet,
    ::testing::Values(
        QuietCase{"RemovedValue", [](const ScratchKey& k) { e2e::DeleteValue(k.Path(), "gone"); }},
        QuietCase{"ExpandStringValue",
                  [](const ScratchKey& k) { e2e::WriteValue(k.Path(), "e", REG_EXPAND_SZ, std::string("%x%") + '\0'); }},
        QuietCase{"DwordValue", [](const ScratchKey& k) { e2e::WriteDword(k.Path(), "d", 1); }},
        QuietCase{"ValueInSubkey", [](const ScratchKey& k) { e2e::WriteString(k.Path("sub"), "s", "C:\\s.exe"); }},
        QuietCase{"NothingChanged", [](const ScratchKey&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The answers for "a" and "b", and which of the two must be deleted or kept as a result.
struct MixedCase {
    const char* name;
    int answerA;
    int answerB;
    const char* denied;
    const char* allowed;
};

class RegCompareMixed : public RegCompareTest, public ::testing::WithParamInterface<MixedCase> {};

// Both new values are asked about, "a" before "b", each with its own answer.
TEST_P(RegCompareMixed, DeniedValueIsDeletedAndAskedAgainWhenItReturns) {
    Start();
    e2e::WriteString(key_.Path(), "a", "C:\\a.exe");
    e2e::WriteString(key_.Path(), "b", "C:\\b.exe");
    // The third answer is for the denied value once it is written again.
    ScriptedVerdicts verdicts({GetParam().answerA, GetParam().answerB, kVerdictAllow});
    Change(0);
    EXPECT_EQ(verdicts.AskedNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(e2e::ReadValue(key_.Path(), GetParam().denied).has_value());
    EXPECT_TRUE(e2e::ReadValue(key_.Path(), GetParam().allowed).has_value());

    // The same value written again is still unknown: the allow did not take it in.
    const std::string denied = GetParam().denied;
    // If the other value's Allow had copied the whole fresh snapshot into RegOld, this rewrite
    // would pass without a question.
    e2e::WriteString(key_.Path(), denied, "C:\\" + denied + ".exe");
    Change(0);
    EXPECT_EQ(verdicts.AskedNames(), (std::vector<std::string>{"a", "b", denied}));
}

INSTANTIATE_TEST_SUITE_P(Orders, RegCompareMixed,
                         ::testing::Values(MixedCase{"DenyThenAllow", kVerdictDeny, kVerdictAllow, "a", "b"},
                                           MixedCase{"AllowThenDeny", kVerdictAllow, kVerdictDeny, "b", "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FirstKeyCase {
    const char* name;
    bool firstKeyGetsValue;
    int answer;
};

class RegComparePerKey : public RegCompareTest, public ::testing::WithParamInterface<FirstKeyCase> {};

// A value of key B is already in the fresh snapshot while key A is compared: whatever happens to A,
// B's value is asked about when B's own change is handled.
TEST_P(RegComparePerKey, OnlyTheComparedKeyIsAccepted) {
    // Two rows, A and B, both created before the baseline so that each starts out empty.
    Watch({key_.Path("A"), key_.Path("B")});
    e2e::CreateKey(key_.Path("A"));
    e2e::CreateKey(key_.Path("B"));
    Start();
    if (GetParam().firstKeyGetsValue) e2e::WriteString(key_.Path("A"), "va", "C:\\a.exe");
    e2e::WriteString(key_.Path("B"), "vb", "C:\\b.exe");

    ScriptedVerdicts verdicts({GetParam().answer, kVerdictAllow});
    // RegNew already holds B's "vb" while only A is compared. Change(1) can ask about "vb" only if
    // comparing A left B's part of RegOld alone.
    Change(0);
    Change(1);
    std::vector<std::string> expected{"vb"};
    if (GetParam().firstKeyGetsValue) expected.insert(expected.begin(), "va");
    EXPECT_EQ(verdicts.AskedNames(), expected);
    // The last warning belongs to B's key text.
    EXPECT_EQ(verdicts.Asked().back().address, KeyText(1));
}

INSTANTIATE_TEST_SUITE_P(FirstKey, RegComparePerKey,
                         ::testing::Values(FirstKeyCase{"Allowed", true, kVerdictAllow},
                                           FirstKeyCase{"Closed", true, kVerdictClosed},
                                           FirstKeyCase{"Denied", true, kVerdictDeny},
                                           FirstKeyCase{"NothingNew", false, kVerdictAllow}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bars and line breaks in the name and data reach the warning unchanged. Deny removes only that
// value, and "a" keeps its data, which ReadValue returns with the terminating NUL.
TEST_F(RegCompareTest, NameWithLineBreakAndBarIsShownAndDeletedApartFromItsData) {
    e2e::WriteString(key_.Path(), "a", "C:\\keep.exe");
    Start();
    e2e::WriteString(key_.Path(), "a\r\n|b", "c|d\r\ne");
    ScriptedVerdicts verdicts({kVerdictDeny});
    Change(0);
    ASSERT_EQ(verdicts.Asked().size(), 1u);
    EXPECT_EQ(verdicts.Asked()[0].name, "a\r\n|b");
    EXPECT_EQ(verdicts.Asked()[0].object, "c|d\r\ne");
    EXPECT_FALSE(e2e::ReadValue(key_.Path(), "a\r\n|b").has_value());
    EXPECT_EQ(e2e::ReadValue(key_.Path(), "a"), std::string("C:\\keep.exe") + '\0');
}

// The key text joins the root, a backslash and the path as written, so the address shows two
// backslashes. The delete still reaches the key under the root.
TEST_F(RegCompareTest, DenyDeletesUnderKeyWrittenWithLeadingBackslash) {
    const std::string path = key_.Path();
    Watch({"\\" + path});
    Start();
    e2e::WriteString(key_.Path(), "v", "C:\\v.exe");
    ScriptedVerdicts verdicts({kVerdictDeny});
    Change(0);
    ASSERT_EQ(verdicts.Asked().size(), 1u);
    EXPECT_EQ(verdicts.Asked()[0].address, "HKEY_CURRENT_USER\\\\" + key_.Path());
    EXPECT_FALSE(e2e::ReadValue(key_.Path(), "v").has_value());
}

// Both rows give the same key text, so Change(0) finds "v" in both entries and asks twice. The
// second Deny has no value left to delete and must pass without error.
TEST_F(RegCompareTest, KeyListedTwiceAsksTwiceAndSecondDenyFindsNothing) {
    Watch({key_.Path(), key_.Path()});
    Start();
    e2e::WriteString(key_.Path(), "v", "C:\\v.exe");
    ScriptedVerdicts verdicts({kVerdictDeny, kVerdictDeny});
    Change(0);
    EXPECT_EQ(verdicts.AskedNames(), (std::vector<std::string>{"v", "v"}));
    EXPECT_FALSE(e2e::ReadValue(key_.Path(), "v").has_value());
}

// A warning runs the message loop, where a nested handling may rebuild the fresh snapshot: the
// answer accepts what was asked about, not what the snapshot holds by then.
TEST_F(RegCompareTest, AllowAcceptsOnlyWhatWasSeenBeforeTheQuestion) {
    Start();
    e2e::WriteString(key_.Path(), "v", "C:\\v.exe");
    bool nested = false;
    // The nested flag keeps the second question, the one about "late", from running the rebuild
    // again.
    ScriptedVerdicts verdicts({kVerdictAllow, kVerdictAllow}, [&] {
        if (nested) return;
        nested = true;
        e2e::WriteString(key_.Path(), "late", "C:\\late.exe");
        ReadRegSnapshot(reg_, rows_, RegNew);
    });
    Change(0);
    // If the Allow for "v" had taken in the rebuilt snapshot, "late" would not be asked here.
    Change(0);
    EXPECT_EQ(verdicts.AskedNames(), (std::vector<std::string>{"v", "late"}));
}

}  // namespace
