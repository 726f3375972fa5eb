// Several registry changes close together: none is lost, whatever the answers and however they
// fall around an open warning.
#include "e2e/driver/first_warning.h"
#include "e2e/driver/keys_ini.h"
#include "e2e/driver/scratch_key.h"
#include "e2e/driver/warnings.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace e2e;

TEST(RegistryOrder, TwoNewValuesAtOnceAreAskedInEnumerationOrder) {
    const ScratchKey key;
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND open = WriteUntilWarned(kestrel, key.Path(), "first", "C:\\first.exe");
    ASSERT_TRUE(open);
    // Both land while the guard waits for the answer, so one comparison finds them together.
    WriteString(key.Path(), "zeta", "C:\\zeta.exe");
    WriteString(key.Path(), "alpha", "C:\\alpha.exe");
    ASSERT_TRUE(AnswerWarning(open, Answer::Allow));

    std::vector<std::string> expected = ValueNames(key.Path());
    expected.erase(std::remove(expected.begin(), expected.end(), "first"), expected.end());
    std::vector<std::string> asked;
    for (int i = 0; i < 2; ++i) asked.push_back(NextWarning(kestrel, Answer::Allow).name);
    EXPECT_EQ(asked, expected);
}

struct FirstAnswerCase {
    const char* name;
    Answer answer;
};

class RegistryTwoKeys : public ::testing::TestWithParam<FirstAnswerCase> {};

TEST_P(RegistryTwoKeys, NewValuesUnderTwoKeysAreBothAsked) {
    const ScratchKey key;
    CreateKey(key.Path("A"));
    CreateKey(key.Path("B"));
    KestrelProcess kestrel(KeysIni({key.Path("A"), key.Path("B")}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND open = WriteUntilWarned(kestrel, key.Path("A"), "first", "C:\\first.exe");
    ASSERT_TRUE(open);
    WriteString(key.Path("A"), "va", "C:\\a.exe");
    WriteString(key.Path("B"), "vb", "C:\\b.exe");
    ASSERT_TRUE(AnswerWarning(open, Answer::Allow));

    std::vector<std::string> asked{NextWarning(kestrel, GetParam().answer).name,
                                   NextWarning(kestrel, Answer::Allow).name};
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"va", "vb"}));
}

INSTANTIATE_TEST_SUITE_P(FirstAnswers, RegistryTwoKeys,
                         ::testing::Values(FirstAnswerCase{"Allow", Answer::Allow},
                                           FirstAnswerCase{"Deny", Answer::Deny},
                                           FirstAnswerCase{"CloseBox", Answer::CloseBox}),
                         [](const auto& info) { return std::string(info.param.name); });

class RegistryDuringWarning : public ::testing::TestWithParam<FirstAnswerCase> {};

TEST_P(RegistryDuringWarning, ValueWrittenWhileAWarningIsOpenIsAskedAfterIt) {
    const ScratchKey key;
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND open = WriteUntilWarned(kestrel, key.Path(), "first", "C:\\first.exe");
    ASSERT_TRUE(open);
    WriteString(key.Path(), "late", "C:\\late.exe");
    ASSERT_TRUE(AnswerWarning(open, GetParam().answer));
    EXPECT_EQ(NextWarning(kestrel, Answer::Allow).name, "late");
}

INSTANTIATE_TEST_SUITE_P(Answers, RegistryDuringWarning,
                         ::testing::Values(FirstAnswerCase{"Allow", Answer::Allow},
                                           FirstAnswerCase{"Deny", Answer::Deny}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close request ends the warning's own message loop, which takes the quit message, while the
// main loop waits inside the send that raised the warning; and the monitor is about to send again
// (a second value came meanwhile). The program must end all the same, without waiting for it.
TEST(RegistryOrder, CloseWhileAWarningIsOpenEndsTheProgram) {
    const ScratchKey key;
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND open = WriteUntilWarned(kestrel, key.Path(), "first", "C:\\first.exe");
    ASSERT_TRUE(open);
    WriteString(key.Path(), "late", "C:\\late.exe");
    PostMessageA(kestrel.MainWindow(), WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(kestrel.WaitForExit(20000, &code));
    EXPECT_EQ(code, 0u);
    // A warning ended by closing counts as allowed.
    EXPECT_TRUE(ReadValue(key.Path(), "first").has_value());
}

}  // namespace
