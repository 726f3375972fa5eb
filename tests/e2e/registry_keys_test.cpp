// Which keys the registry guard watches: as keys.ini writes them, missing ones once they exist,
// and more of them than one wait can take.
#include "e2e/driver/first_warning.h"
#include "e2e/driver/keys_ini.h"
#include "e2e/driver/scratch_key.h"
#include "e2e/driver/warnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using namespace e2e;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(RegistryKeys, KeyListedInLowerCaseShowsAsWritten) {
    const ScratchKey key;
    const std::string written = Lower(key.Path());
    // No upper-case twin of the section in the file: the profile reader would merge the two.
    KestrelProcess kestrel(KeysIni({written}, "hkey_current_user"));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND dialog = WriteUntilWarned(kestrel, key.Path(), "v", "C:\\v.exe");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ReadWarning(dialog).address, "hkey_current_user\\" + written);
    AnswerWarning(dialog, Answer::Allow);
}

TEST(RegistryKeys, MissingKeyIsAskedAboutOnceMadeAndAgainAfterBeingMadeAnew) {
    const ScratchKey key;
    const std::string missing = key.Path("later\\Run");
    const std::string present = key.Path("present");
    CreateKey(present);
    KestrelProcess kestrel(KeysIni({missing, present}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());

    // The missing key disturbs nothing.
    HWND dialog = WriteUntilWarned(kestrel, present, "p", "C:\\p.exe");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ReadWarning(dialog).address, "HKEY_CURRENT_USER\\" + present);
    ASSERT_TRUE(AnswerWarning(dialog, Answer::Allow));

    for (int round = 1; round <= 2; ++round) {
        // The key is made with its value in it.
        WriteString(missing, "v", "C:\\v.exe");
        const Warning shown = NextWarning(kestrel, Answer::Allow);
        EXPECT_EQ(shown.address, "HKEY_CURRENT_USER\\" + missing) << "round " << round;
        EXPECT_EQ(shown.name, "v") << "round " << round;

        DeleteKeyTree(key.Path("later"));
        // The deletion is handled first (lower watch index), so the sentinel shows it raised nothing.
        const std::string sentinel = Numbered("sentinel", round);
        WriteString(present, sentinel, "C:\\s.exe");
        EXPECT_EQ(NextWarning(kestrel, Answer::Allow).name, sentinel);
    }
}

TEST(RegistryKeys, SeventiethEntryIsAsked) {
    const ScratchKey key;
    std::vector<std::string> paths;
    for (int i = 1; i <= 70; ++i) {
        paths.push_back(key.Path(Numbered("k", i)));
        CreateKey(paths.back());
    }
    KestrelProcess kestrel(KeysIni(paths));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND dialog = WriteUntilWarned(kestrel, paths[69], "v", "C:\\v.exe");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ReadWarning(dialog).address, "HKEY_CURRENT_USER\\" + paths[69]);
    AnswerWarning(dialog, Answer::Allow);
}

}  // namespace
