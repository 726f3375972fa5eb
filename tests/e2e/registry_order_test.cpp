// Several registry changes close together: none is lost, whatever the answers and however they
// fall around an open warning.
#include "e2e/driver/first_warning.h"
#include "e2e/driver/keys_ini.h"
#include "e2e/driver/scratch_key.h"
#include "e2e/driver/warnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace e2e;

// Kestrel guarding keys below a scratch key, with the warning about a first value of the first
// key open: whatever is written now lands while the guard waits for the answer.
class RegistryWarningOpen : public ::testing::Test {
protected:
    bool OpenFirstWarning(const std::vector<std::string>& subkeys = {""}) {
        std::vector<std::string> paths;
        for (const std::string& subkey : subkeys) {
            paths.push_back(key_.Path(subkey));
            CreateKey(paths.back());
        }
        kestrel_ = std::make_unique<KestrelProcess>(KeysIni(paths));
        if (!kestrel_->WaitUntilGuarding()) return false;
        open_ = WriteUntilWarned(*kestrel_, paths[0], "first", "C:\\first.exe");
        return open_ != nullptr;
    }

    const ScratchKey key_;
    std::unique_ptr<KestrelProcess> kestrel_;
    HWND open_ = nullptr;
};

TEST_F(RegistryWarningOpen, TwoNewValuesAtOnceAreAskedInEnumerationOrder) {
    ASSERT_TRUE(OpenFirstWarning());
    WriteString(key_.Path(), "zeta", "C:\\zeta.exe");
    WriteString(key_.Path(), "alpha", "C:\\alpha.exe");
    ASSERT_TRUE(AnswerWarning(open_, Answer::Allow));

    std::vector<std::string> expected = ValueNames(key_.Path());
    expected.erase(std::remove(expected.begin(), expected.end(), "first"), expected.end());
    std::vector<std::string> asked;
    for (int i = 0; i < 2; ++i) asked.push_back(NextWarning(*kestrel_, Answer::Allow).name);
    EXPECT_EQ(asked, expected);
}

// The close request ends the warning's own message loop, which takes the quit message, while the
// main loop waits inside the send that raised the warning; and the monitor is about to send again
// (a second value came meanwhile). The program must end all the same, without waiting for it.
TEST_F(RegistryWarningOpen, CloseWhileAWarningIsOpenEndsTheProgram) {
    ASSERT_TRUE(OpenFirstWarning());
    WriteString(key_.Path(), "late", "C:\\late.exe");
    PostMessageA(kestrel_->MainWindow(), WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(kestrel_->WaitForExit(20000, &code));
    EXPECT_EQ(code, 0u);
    // A warning ended by closing counts as allowed.
    EXPECT_TRUE(ReadValue(key_.Path(), "first").has_value());
}

struct AnswerCase {
    const char* name;
    Answer answer;
};

std::string CaseName(const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; }

class RegistryDuringWarning : public RegistryWarningOpen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RegistryDuringWarning, ValueWrittenWhileAWarningIsOpenIsAskedAfterIt) {
    ASSERT_TRUE(OpenFirstWarning());
    WriteString(key_.Path(), "late", "C:\\late.exe");
    ASSERT_TRUE(AnswerWarning(open_, GetParam().answer));
    EXPECT_EQ(NextWarning(*kestrel_, Answer::Allow).name, "late");
}

INSTANTIATE_TEST_SUITE_P(Answers, RegistryDuringWarning,
                         ::testing::Values(AnswerCase{"Allow", Answer::Allow}, AnswerCase{"Deny", Answer::Deny}),
                         CaseName);

class RegistryTwoKeys : public RegistryWarningOpen, public ::testing::WithParamInterface<AnswerCase> {};

// Each key's value is asked about, whatever the answer to the other one.
TEST_P(RegistryTwoKeys, NewValuesUnderTwoKeysAreBothAsked) {
    ASSERT_TRUE(OpenFirstWarning({"A", "B"}));
    WriteString(key_.Path("A"), "va", "C:\\a.exe");
    WriteString(key_.Path("B"), "vb", "C:\\b.exe");
    ASSERT_TRUE(AnswerWarning(open_, Answer::Allow));

    std::vector<std::string> asked{NextWarning(*kestrel_, GetParam().answer).name,
                                   NextWarning(*kestrel_, Answer::Allow).name};
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"va", "vb"}));
}

INSTANTIATE_TEST_SUITE_P(FirstAnswers, RegistryTwoKeys,
                         ::testing::Values(AnswerCase{"Allow", Answer::Allow}, AnswerCase{"Deny", Answer::Deny},
                                           AnswerCase{"CloseBox", Answer::CloseBox}),
                         CaseName);

}  // namespace
