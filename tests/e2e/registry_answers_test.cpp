// The registry guard as a person meets it: another program writes under a watched key, the real
// Kestrel.exe asks, and the answer is given with the keys or the close box.
#include "e2e/driver/first_warning.h"
#include "e2e/driver/keys_ini.h"
#include "e2e/driver/scratch_key.h"
#include "e2e/driver/warnings.h"
#include "support/wait.h"
#include "ui/ui_texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace e2e;

// Any data, even empty data, counts as present; only a missing value gives an empty optional.
bool ValueExists(const std::string& keyPath, const std::string& name) { return ReadValue(keyPath, name).has_value(); }

// valueStays is what the registry should show after the answer: Allow and CloseBox keep the value,
// and Deny removes it.
struct AnswerCase {
    const char* name;
    Answer answer;
    bool valueStays;
};

class RegistryAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RegistryAnswers, NewStringValueIsAskedOnceAndTheAnswerCarriedOut) {
    const ScratchKey key;
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());

    // Returns the warning's window handle, or null when no warning came, which the assert then
    // stops on.
    HWND dialog = WriteUntilWarned(kestrel, key.Path(), "new", "C:\\Program Files\\new.exe -q");
    ASSERT_TRUE(dialog);
    const Warning shown = ReadWarning(dialog);
    EXPECT_EQ(shown.location, texts::kRegistryLocation);
    // The address is the root name and a backslash before the scratch path, so "Software\X" shows
    // as "HKEY_CURRENT_USER\Software\X".
    EXPECT_EQ(shown.address, "HKEY_CURRENT_USER\\" + key.Path());
    EXPECT_EQ(shown.name, "new");
    EXPECT_EQ(shown.object, "C:\\Program Files\\new.exe -q");
    ASSERT_TRUE(AnswerWarning(dialog, GetParam().answer));
    // The answer is carried out inside the Kestrel process after the click, so the check polls
    // rather than reading once.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return ValueExists(key.Path(), "new") == GetParam().valueStays; }));

    // The key's next change asks about the next value only.
    WriteString(key.Path(), "sentinel", "C:\\sentinel.exe");
    // A second question about "new" would reach NextWarning before the sentinel's and fail this
    // name check.
    EXPECT_EQ(NextWarning(kestrel, Answer::Allow).name, "sentinel");
    EXPECT_EQ(ValueExists(key.Path(), "new"), GetParam().valueStays);
}

// Each case's name becomes the test's suffix, for example
// NewStringValueIsAskedOnceAndTheAnswerCarriedOut/Deny.
INSTANTIATE_TEST_SUITE_P(Answers, RegistryAnswers,
                         ::testing::Values(AnswerCase{"Allow", Answer::Allow, true},
                                           AnswerCase{"Deny", Answer::Deny, false},
                                           AnswerCase{"CloseBox", Answer::CloseBox, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The value exists before Kestrel starts, so the later write changes its data; Deny then removes
// the value entirely and does not restore C:\one.exe.
TEST(RegistryGuard, ChangedDataIsAskedAndDenyDeletesTheWholeValue) {
    const ScratchKey key;
    WriteString(key.Path(), "v", "C:\\one.exe");
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());

    HWND dialog = WriteUntilWarned(kestrel, key.Path(), "v", "C:\\two.exe");
    ASSERT_TRUE(dialog);
    const Warning shown = ReadWarning(dialog);
    EXPECT_EQ(shown.name, "v");
    EXPECT_EQ(shown.object, "C:\\two.exe");
    ASSERT_TRUE(AnswerWarning(dialog, Answer::Deny));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !ValueExists(key.Path(), "v"); }));
}

TEST(RegistryGuard, NameWithLineBreakAndBarIsShownAndDeletedOnDeny) {
    const ScratchKey key;
    WriteString(key.Path(), "a", "C:\\keep.exe");
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());

    // The name and the data both hold CR LF and '|'; the warning must show them unchanged, and
    // Deny must leave "a", whose name matches the start of the denied one.
    HWND dialog = WriteUntilWarned(kestrel, key.Path(), "a\r\nb|c", "d|e\r\nf");
    ASSERT_TRUE(dialog);
    const Warning shown = ReadWarning(dialog);
    EXPECT_EQ(shown.name, "a\r\nb|c");
    EXPECT_EQ(shown.object, "d|e\r\nf");
    ASSERT_TRUE(AnswerWarning(dialog, Answer::Deny));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !ValueExists(key.Path(), "a\r\nb|c"); }));
    EXPECT_TRUE(ValueExists(key.Path(), "a"));
}

TEST(RegistryGuard, HugeDataIsAskedAndDeletedOnDeny) {
    const ScratchKey key;
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    // 1 << 20 gives 1,048,576 x's, so with "C:\" and ".exe" the data is 1,048,583 characters long.
    const std::string huge = "C:\\" + std::string(1 << 20, 'x') + ".exe";

    HWND dialog = WriteUntilWarned(kestrel, key.Path(), "big", huge);
    ASSERT_TRUE(dialog);
    // The object must come back whole, with no cut at any length.
    EXPECT_EQ(ReadWarning(dialog).object, huge);
    ASSERT_TRUE(AnswerWarning(dialog, Answer::Deny));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !ValueExists(key.Path(), "big"); }));
}

struct QuietCase {
    const char* name;
    // The change made to the scratch key that must raise no warning.
    std::function<void(const ScratchKey&)> change;
};

class RegistryQuiet : public ::testing::TestWithParam<QuietCase> {};

TEST_P(RegistryQuiet, ChangeRaisesNoWarning) {
    const ScratchKey key;
    WriteString(key.Path(), "existing", "C:\\existing.exe");
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    // A first warning, answered Allow, shows the guard is watching before the quiet change is
    // made.
    HWND ready = WriteUntilWarned(kestrel, key.Path(), "ready", "C:\\ready.exe");
    ASSERT_TRUE(ready);
    ASSERT_TRUE(AnswerWarning(ready, Answer::Allow));

    GetParam().change(key);
    // The sentinel's warning comes first: the change before it raised none.
    WriteString(key.Path(), "sentinel", "C:\\sentinel.exe");
    EXPECT_EQ(NextWarning(kestrel, Answer::Allow).name, "sentinel");
}

// The cases are a removed value, REG_EXPAND_SZ data with its NUL added by hand, a DWORD, and a
// string value written to a subkey of the watched key.
INSTANTIATE_TEST_SUITE_P(
    Changes, RegistryQuiet,
    ::testing::Values(
        QuietCase{"RemovedValue", [](const ScratchKey& k) { DeleteValue(k.Path(), "existing"); }},
        QuietCase{"ExpandStringValue",
                  [](const ScratchKey& k) { WriteValue(k.Path(), "e", REG_EXPAND_SZ, std::string("%TEMP%\\e.exe") + '\0'); }},
        QuietCase{"DwordValue", [](const ScratchKey& k) { WriteDword(k.Path(), "d", 1); }},
        QuietCase{"StringValueInSubkey", [](const ScratchKey& k) { WriteString(k.Path("sub"), "s", "C:\\s.exe"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
