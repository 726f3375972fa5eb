// Soak: one Kestrel guards 16 keys and both Startup folders while a writer makes 500 changes and
// an answerer allows or denies every warning by a fixed pattern. Afterwards each new entry was
// asked about exactly once, the registry and the folders hold exactly what was allowed, and the
// program holds about the handles and memory it held before.
//
// The questions are well defined despite the races: every add uses a fresh name, every change
// writes data never seen before, and a change or removal only touches an entry that has already
// been answered (the writer waits until nothing is outstanding before picking one). The picks
// come from a fixed seed, and the verdicts from the entry's serial number, so the run is the same
// every time; only how the adds bunch up between two warnings varies.
#include "e2e/driver/first_warning.h"
#include "e2e/driver/input.h"
#include "e2e/driver/keys_ini.h"
#include "e2e/driver/process_usage.h"
#include "e2e/driver/scratch_key.h"
#include "e2e/driver/shortcut_maker.h"
#include "e2e/driver/warnings.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "ui/ui_texts.h"
#include "ui/warn_ids.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <tuple>

namespace {

using namespace e2e;

constexpr int kKeys = 16;
constexpr int kChanges = 500;
constexpr size_t kMaxOutstanding = 12;  // keeps the writer within reach of the answerer
constexpr DWORD kSettleMs = 120000;
const std::string kSoakRoot = "Software\\KestrelTest\\Soak";

std::string KeyPath(int k) { return Numbered(kSoakRoot + "\\K", static_cast<size_t>(k)); }
std::string KeyText(int k) { return "HKEY_CURRENT_USER\\" + KeyPath(k); }

// (location, address, name, object): what a warning shows.
using Question = std::tuple<std::string, std::string, std::string, std::string>;
using RegSlot = std::pair<int, std::string>;      // key index, value name
using LinkSlot = std::pair<int, std::string>;     // folder index (1 all users, 2 current user), file name

struct Folder {
    int csidl;
    const char* location;
};
const Folder kFolders[3] = {{}, {CSIDL_COMMON_STARTUP, texts::kAllUsersStartup}, {CSIDL_STARTUP, texts::kUserStartup}};

// What the writer expects and the answerer saw, and the state that the answers make.
class Ledger {
public:
    void Expect(const Question& q, bool deny, const std::function<void(bool allowed)>& onAnswer) {
        std::lock_guard lock(mutex_);
        ++expected_[q];
        pending_[q] = {deny, onAnswer};
    }
    // The verdict for a warning; unexpected ones are allowed and counted.
    bool Answer(const Question& q) {
        std::lock_guard lock(mutex_);
        ++asked_[q];
        auto it = pending_.find(q);
        if (it == pending_.end()) return false;
        const auto [deny, onAnswer] = it->second;
        pending_.erase(it);
        onAnswer(!deny);
        return deny;
    }
    size_t Outstanding() {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }
    std::map<Question, int> Expected() {
        std::lock_guard lock(mutex_);
        return expected_;
    }
    std::map<Question, int> Asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

    // Allowed entries still in place; touched only under the lock.
    std::map<RegSlot, std::string> liveValues;
    std::set<LinkSlot> liveLinks;
    std::mutex mutex_;

private:
    std::map<Question, int> expected_;
    std::map<Question, int> asked_;
    std::map<Question, std::pair<bool, std::function<void(bool)>>> pending_;
};

// Every third entry is denied, by its serial number.
bool DeniedSerial(size_t serial) { return serial % 3 == 0; }

HWND NewestWarning(const KestrelProcess& kestrel) {
    for (HWND w : kestrel.Windows("TfWarn"))
        if (IsWindowVisible(w) && IsWindowEnabled(w)) return w;
    return nullptr;
}

// String values of a key, name to data.
std::map<std::string, std::string> StringValues(const std::string& keyPath) {
    std::map<std::string, std::string> values;
    for (const std::string& name : ValueNames(keyPath)) {
        auto bytes = ReadValue(keyPath, name);
        if (bytes) values[name] = bytes->c_str();
    }
    return values;
}

std::set<std::string> SoakLinksIn(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\soak*.lnk").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do names.insert(entry.cFileName);
    while (FindNextFileA(find, &entry));
    FindClose(find);
    return names;
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteKeyTree(kSoakRoot);
        std::vector<std::string> keys;
        for (int k = 0; k < kKeys; ++k) {
            CreateKey(KeyPath(k));
            keys.push_back(KeyPath(k));
        }
        for (int f = 1; f <= 2; ++f) folders_[f] = SpecialFolder(kFolders[f].csidl);
        kestrel_ = std::make_unique<KestrelProcess>(KeysIni(keys));
    }
    void TearDown() override {
        kestrel_.reset();
        DeleteKeyTree(kSoakRoot);
        for (int f = 1; f <= 2; ++f)
            for (const std::string& name : SoakLinksIn(folders_[f])) DeleteFileA((folders_[f] + "\\" + name).c_str());
    }

    std::string LinkPath(int folder, const std::string& name) const { return folders_[folder] + "\\" + name; }

    void Writer();
    void Answerer();
    bool WaitOutstandingBelow(size_t limit) {
        return testsupport::WaitUntil([&] { return failed_ || ledger_.Outstanding() < limit; }, kSettleMs) && !failed_;
    }
    void Fail(const std::string& why) {
        std::lock_guard lock(ledger_.mutex_);
        if (!failed_) failure_ = why;
        failed_ = true;
    }

    std::string folders_[3];
    testsupport::TempDir targets_;
    const std::string target_ = targets_.Write("tool.exe", "MZ");
    std::unique_ptr<KestrelProcess> kestrel_;
    Ledger ledger_;
    std::atomic<bool> failed_{false};
    std::atomic<bool> stop_{false};
    std::string failure_;
    std::map<std::string, int> opCounts_;
};

void Soak::Writer() {
    std::mt19937 random(20240607);
    size_t serial = 0;
    try {
        for (int op = 0; op < kChanges && !failed_; ++op) {
            if (!WaitOutstandingBelow(kMaxOutstanding)) return Fail("writer: the answers stopped coming");
            const unsigned kind = random() % 100;
            const int key = static_cast<int>(random() % kKeys);
            const int folder = 1 + static_cast<int>(random() % 2);
            const unsigned pick = random();
            ++serial;
            const std::string data = Numbered("C:\\soak\\", serial) + ".exe";
            const bool deny = DeniedSerial(serial);

            // Changes and removals pick among answered entries only, once all answers are in.
            std::vector<RegSlot> values;
            std::vector<LinkSlot> links;
            if (kind >= 40 && kind < 70) {
                if (!WaitOutstandingBelow(1)) return Fail("writer: the answers stopped coming");
                std::lock_guard lock(ledger_.mutex_);
                for (const auto& [slot, _] : ledger_.liveValues) values.push_back(slot);
            } else if (kind >= 90) {
                if (!WaitOutstandingBelow(1)) return Fail("writer: the answers stopped coming");
                std::lock_guard lock(ledger_.mutex_);
                links.assign(ledger_.liveLinks.begin(), ledger_.liveLinks.end());
            }

            if (kind >= 40 && kind < 60 && !values.empty()) {
                const RegSlot slot = values[pick % values.size()];
                ledger_.Expect({texts::kRegistryLocation, KeyText(slot.first), slot.second, data}, deny,
                               [this, slot, data](bool allowed) {
                                   if (allowed) ledger_.liveValues[slot] = data;
                                   else ledger_.liveValues.erase(slot);
                               });
                WriteString(KeyPath(slot.first), slot.second, data);
                ++opCounts_["registry change"];
            } else if (kind >= 60 && kind < 70 && !values.empty()) {
                const RegSlot slot = values[pick % values.size()];
                {
                    std::lock_guard lock(ledger_.mutex_);
                    ledger_.liveValues.erase(slot);
                }
                DeleteValue(KeyPath(slot.first), slot.second);
                ++opCounts_["registry removal"];
            } else if (kind >= 90 && !links.empty()) {
                const LinkSlot slot = links[pick % links.size()];
                {
                    std::lock_guard lock(ledger_.mutex_);
                    ledger_.liveLinks.erase(slot);
                }
                if (!DeleteFileA(LinkPath(slot.first, slot.second).c_str())) return Fail("writer: cannot remove a link");
                ++opCounts_["shortcut removal"];
            } else if (kind >= 70) {
                const LinkSlot slot{folder, Numbered("soak", serial) + ".lnk"};
                ledger_.Expect({kFolders[folder].location, folders_[folder], slot.second, target_}, deny,
                               [this, slot](bool allowed) {
                                   if (allowed) ledger_.liveLinks.insert(slot);
                               });
                MakeShortcut(LinkPath(folder, slot.second), target_);
                ++opCounts_["shortcut add"];
            } else {
                // An add, and also a change or removal that found nothing answered to work on.
                const RegSlot slot{key, Numbered("v", serial)};
                ledger_.Expect({texts::kRegistryLocation, KeyText(key), slot.second, data}, deny,
                               [this, slot, data](bool allowed) {
                                   if (allowed) ledger_.liveValues[slot] = data;
                               });
                WriteString(KeyPath(key), slot.second, data);
                ++opCounts_["registry add"];
            }
        }
    } catch (const std::exception& e) {
        Fail(std::string("writer: ") + e.what());
    }
}

// A warning answered while a newer one opens over it closes only once the newer one is answered
// (its modal loop is nested inside), so answered windows are remembered rather than waited for.
// One that is still the newest a while after its answer gets its button pressed again.
void Soak::Answerer() {
    struct Answered {
        int button;
        ULONGLONG pressedAt;
    };
    std::map<HWND, Answered> answered;
    while (!stop_ && !failed_) {
        std::erase_if(answered, [](const auto& entry) { return !IsWindow(entry.first) || !IsWindowVisible(entry.first); });
        HWND dialog = NewestWarning(*kestrel_);
        if (!dialog) {
            if (!kestrel_->Running()) return Fail("Kestrel ended");
            Sleep(2);
            continue;
        }
        auto it = answered.find(dialog);
        if (it == answered.end()) {
            const Warning w = ReadWarning(dialog);
            const bool deny = ledger_.Answer({w.location, w.address, w.name, w.object});
            it = answered.emplace(dialog, Answered{deny ? warn_ids::kButton2 : warn_ids::kButton1, 0}).first;
        } else if (GetTickCount64() - it->second.pressedAt < 500) {
            Sleep(2);
            continue;
        }
        PostMessageA(ChildById(dialog, it->second.button), BM_CLICK, 0, 0);
        it->second.pressedAt = GetTickCount64();
    }
}

TEST_F(Soak, FiveHundredChangesAreEachAskedOnceAndTheAnswersHold) {
    ASSERT_TRUE(kestrel_->WaitUntilGuarding());
    // One warning of each kind first, so what is loaded once (dialog, fonts, shell link object) is in the baseline.
    HWND ready = WriteUntilWarned(*kestrel_, KeyPath(0), "ready", "C:\\ready.exe");
    ASSERT_TRUE(ready);
    ASSERT_TRUE(AnswerWarning(ready, Answer::Allow));
    Leftovers leftovers;
    MakeShortcut(leftovers.Add(LinkPath(2, "soak-ready.lnk")), target_);
    ASSERT_EQ(NextWarning(*kestrel_, Answer::Allow).name, "soak-ready.lnk");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return VisibleWarningCount(*kestrel_) == 0; }));
    const ProcessUsage before = ReadProcessUsage(kestrel_->Process(), kestrel_->Pid());
    ASSERT_TRUE(before.ok);

    std::thread answerer([&] { Answerer(); });
    std::thread writer([&] { Writer(); });
    writer.join();
    const bool settled = testsupport::WaitUntil([&] { return failed_ || ledger_.Outstanding() == 0; }, kSettleMs);
    stop_ = true;
    answerer.join();
    ASSERT_FALSE(failed_) << failure_;
    ASSERT_TRUE(settled) << ledger_.Outstanding() << " questions never came";

    // Every expected question exactly once, and no other.
    const auto expected = ledger_.Expected();
    const auto asked = ledger_.Asked();
    for (const auto& [q, n] : asked) {
        auto it = expected.find(q);
        EXPECT_EQ(n, it == expected.end() ? 0 : it->second)
            << "asked " << n << " times: " << std::get<1>(q) << " | " << std::get<2>(q) << " | " << std::get<3>(q);
    }
    EXPECT_EQ(asked.size(), expected.size());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return VisibleWarningCount(*kestrel_) == 0; }));
    EXPECT_TRUE(kestrel_->Running());

    // Allowed entries are there, denied and removed ones are gone.
    for (int k = 0; k < kKeys; ++k) {
        std::map<std::string, std::string> want;
        for (const auto& [slot, data] : ledger_.liveValues)
            if (slot.first == k) want[slot.second] = data;
        if (k == 0) want["ready"] = "C:\\ready.exe";
        EXPECT_EQ(StringValues(KeyPath(k)), want) << KeyPath(k);
    }
    for (int f = 1; f <= 2; ++f) {
        std::set<std::string> want;
        for (const auto& [folder, name] : ledger_.liveLinks)
            if (folder == f) want.insert(name);
        if (f == 2) want.insert("soak-ready.lnk");
        EXPECT_EQ(SoakLinksIn(folders_[f]), want) << folders_[f];
    }

    // Nothing else is waiting to be asked: the next warnings are the sentinels'.
    WriteString(KeyPath(kKeys - 1), "sentinel", "C:\\sentinel.exe");
    EXPECT_EQ(NextWarning(*kestrel_, Answer::Allow).name, "sentinel");
    MakeShortcut(leftovers.Add(LinkPath(1, "soak-sentinel.lnk")), target_);
    EXPECT_EQ(NextWarning(*kestrel_, Answer::Allow).name, "soak-sentinel.lnk");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return VisibleWarningCount(*kestrel_) == 0; }));

    const ProcessUsage after = ReadProcessUsage(kestrel_->Process(), kestrel_->Pid());
    std::printf("[ soak ] %zu questions;", asked.size());
    for (const auto& [what, n] : opCounts_) std::printf(" %s %d;", what.c_str(), n);
    std::printf("\n[ soak ] handles %zu -> %zu, threads %zu -> %zu, private %zu -> %zu KiB, working set %zu -> %zu KiB\n",
                before.handles, after.handles, before.threads, after.threads, before.privateKb, after.privateKb,
                before.workingSetKb, after.workingSetKb);
    EXPECT_LE(after.handles, before.handles + 50);
    // Wine may keep a worker thread or two of its own; a leak per warning would be hundreds.
    EXPECT_LE(after.threads, before.threads + 4);
    EXPECT_LE(after.privateKb, before.privateKb + before.privateKb / 10);
}

}  // namespace
