// The folder watcher: reports reach the creating thread, changes made during a
// report are not lost, the root switches only when it really changes, and the
// watcher stops even while a report waits for a thread that does not listen.
#include "support/temp_dir.h"
#include "support/wait.h"
#include "winkit/application.h"
#include "winkit/folder_watcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr DWORD kFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                          FILE_NOTIFY_CHANGE_LAST_WRITE;

// Handles this thread's messages until the condition holds or the generous bound is over.
bool PumpUntil(const std::function<bool()>& condition) {
    return testsupport::WaitUntil([&] {
        winkit::App().ProcessMessages();
        return condition();
    });
}

std::string Upper(std::string text) {
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

class FolderWatcherTest : public ::testing::Test {
protected:
    // Reports are counted; the first one runs firstCall inside the change call.
    void Watch(const std::string& root, std::function<void()> firstCall = {}) {
        firstCall_ = std::move(firstCall);
        watcher_ = std::make_unique<winkit::FolderWatcher>(kFilter, false, [this] {
            callThread_ = GetCurrentThreadId();
            if (++reports_ == 1 && firstCall_) firstCall_();
        });
        watcher_->SetRoot(root);
    }

    testsupport::TempDir dir_;
    std::unique_ptr<winkit::FolderWatcher> watcher_;
    std::function<void()> firstCall_;
    int reports_ = 0;
    DWORD callThread_ = 0;
};

TEST_F(FolderWatcherTest, ReportsANewFileOnTheCreatingThread) {
    Watch(dir_.Path());
    dir_.Write("a.lnk", "x");
    ASSERT_TRUE(PumpUntil([&] { return reports_ >= 1; }));
    EXPECT_EQ(callThread_, GetCurrentThreadId());
}

TEST_F(FolderWatcherTest, ChangesMadeDuringTheCallAreReportedAfterIt) {
    Watch(dir_.Path(), [&] { DeleteFileA(dir_.File("a.lnk").c_str()); });
    dir_.Write("a.lnk", "x");
    EXPECT_TRUE(PumpUntil([&] { return reports_ >= 2; }));
}

TEST_F(FolderWatcherTest, SameRootInOtherLetterCaseKeepsTheWatch) {
    // Watching anew would forget the change made just before: no second report would come.
    Watch(dir_.Path(), [&] {
        dir_.Write("b.lnk", "x");
        watcher_->SetRoot(Upper(dir_.Path()));
    });
    dir_.Write("a.lnk", "x");
    EXPECT_TRUE(PumpUntil([&] { return reports_ >= 2; }));
    EXPECT_EQ(watcher_->Root(), dir_.Path());
}

TEST_F(FolderWatcherTest, AnotherRootSwitchesTheWatch) {
    testsupport::TempDir other;
    Watch(dir_.Path());
    dir_.Write("a.lnk", "x");
    ASSERT_TRUE(PumpUntil([&] { return reports_ >= 1; }));
    const int before = reports_;
    watcher_->SetRoot(other.Path());
    other.Write("b.lnk", "x");
    EXPECT_TRUE(PumpUntil([&] { return reports_ > before; }));
    EXPECT_EQ(watcher_->Root(), other.Path());
}

struct UnwatchableCase {
    const char* name;
    std::function<std::string(const testsupport::TempDir&)> root;
};

class FolderWatcherUnwatchable : public FolderWatcherTest, public ::testing::WithParamInterface<UnwatchableCase> {};

// A root that cannot be watched leaves the watcher waiting, not broken or spinning: the next root works.
TEST_P(FolderWatcherUnwatchable, NextRootIsWatched) {
    testsupport::TempDir scratch;
    Watch(GetParam().root(scratch));
    watcher_->SetRoot(dir_.Path());
    dir_.Write("a.lnk", "x");
    EXPECT_TRUE(PumpUntil([&] { return reports_ >= 1; }));
}

INSTANTIATE_TEST_SUITE_P(
    Roots, FolderWatcherUnwatchable,
    ::testing::Values(UnwatchableCase{"Empty", [](const testsupport::TempDir&) { return std::string(); }},
                      UnwatchableCase{"Missing", [](const testsupport::TempDir& d) { return d.File("missing"); }},
                      UnwatchableCase{"AFile", [](const testsupport::TempDir& d) { return d.Write("file", "x"); }},
                      UnwatchableCase{"StrangeName",
                                      [](const testsupport::TempDir& d) { return d.File("a*?<>|\"b"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The watcher's thread may be waiting for a change call that its owner never
// makes; destroying the watcher must still end it, and no call comes afterwards.
TEST(FolderWatcherStop, EndsWhileAReportWaitsAndMakesNoCallAfterwards) {
    testsupport::TempDir dir;
    std::atomic<int> calls{0};
    std::atomic<bool> reportQueued{false};
    std::atomic<bool> destroyed{false};
    winkit::UniqueHandle finished(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    std::thread owner([&, event = finished.get()] {
        auto watcher = std::make_unique<winkit::FolderWatcher>(kFilter, false, [&] { ++calls; });
        watcher->SetRoot(dir.Path());
        dir.Write("a.lnk", "x");
        MSG msg;
        reportQueued = testsupport::WaitUntil([&] { return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != 0; });
        watcher.reset();
        destroyed = true;
        winkit::App().ProcessMessages();
        SetEvent(event);
    });
    const bool ended = WaitForSingleObject(finished.get(), testsupport::kGenerousMs) == WAIT_OBJECT_0;
    if (ended) {
        owner.join();
    } else {
        owner.detach();  // a deadlocked owner must fail the test, not hang it
        finished.release();
    }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(reportQueued);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(calls, 0);
}

}  // namespace
