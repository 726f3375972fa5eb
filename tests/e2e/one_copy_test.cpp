// One copy per session: later starts of the same file name end at once.
#include "e2e/driver/kestrel_process.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using e2e::KestrelProcess;

// Settings text handed to each KestrelProcess started from scratch in this file; no test here
// writes anything under the key it names.
const char kKeys[] = "[HKEY_CURRENT_USER]\nk=Software\\KestrelOneCopyTest\n";

TEST(OneCopy, SecondStartEndsAtOnceAndNothingShows) {
    KestrelProcess first(kKeys);
    ASSERT_TRUE(first.WaitUntilGuarding());
    // Same file name, other folder: still the same program.
    for (bool sameFolder : {true, false}) {
        // In the true round the second process is built from the first and given the file name
        // Kestrel.exe; in the false round it is a fresh process built from kKeys alone.
        std::unique_ptr<KestrelProcess> second = sameFolder ? std::make_unique<KestrelProcess>(first, "Kestrel.exe")
                                                            : std::make_unique<KestrelProcess>(kKeys);
        // Starts at 99 so that a WaitForExit which leaves it unset cannot pass as exit code 0.
        DWORD code = 99;
        ASSERT_TRUE(second->WaitForExit(20000, &code)) << "sameFolder=" << sameFolder;
        EXPECT_EQ(code, 0u);
        // In both rounds the first copy must outlive the second start and still show no window.
        EXPECT_TRUE(first.Running());
        EXPECT_TRUE(first.VisibleWindows().empty());
    }
}

TEST(OneCopy, OtherFileNameRunsBeside) {
    KestrelProcess first(kKeys);
    ASSERT_TRUE(first.WaitUntilGuarding());
    // Only the file name differs from the first copy, and that is enough for both to reach the
    // guarding state side by side.
    KestrelProcess other(first, "KestrelCopy.exe");
    ASSERT_TRUE(other.WaitUntilGuarding());
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(other.Running());
}

TEST(OneCopy, AfterTheFirstIsKilledTheNextRunsAsFirst) {
    KestrelProcess first(kKeys);
    ASSERT_TRUE(first.WaitUntilGuarding());
    // Once the first copy is killed, a later start under the same name must not be turned away.
    first.Kill();
    KestrelProcess next(first, "Kestrel.exe");
    ASSERT_TRUE(next.WaitUntilGuarding());
    EXPECT_TRUE(next.Running());
}

TEST(OneCopy, TwoStartedAtOnceLeaveExactlyOne) {
    KestrelProcess a(kKeys);
    KestrelProcess b(a, "Kestrel.exe");
    // Which of the two ends varies from run to run, so this waits for either one to stop.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !a.Running() || !b.Running(); }));
    KestrelProcess& survivor = a.Running() ? a : b;
    ASSERT_TRUE(survivor.WaitUntilGuarding());
    // EXPECT_NE on two bools holds only when exactly one of them is still running.
    EXPECT_NE(a.Running(), b.Running());
}

}  // namespace
