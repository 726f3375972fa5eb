// Design note.
//
// Everything here runs on the main thread, inside the handling of one folder
// report. That handling is not alone: the target look-up runs the message loop
// once, and every open warning runs it for as long as it is open, so the
// other folder's report and registry reports are handled nested, in the
// middle of this comparison, and replace ShortNew and parts of ShortOld.
//
// Hence three rules. The name lists are taken once at the start and never read
// again from the live snapshots. Only this folder's entries of the accepted
// snapshot are ever replaced, so a nested comparison of the other folder keeps
// its own result and a new shortcut there is still asked about at its own
// report. And the accepted entries are rewritten after each allow from names
// the user has seen or already knew, so an error that ends the comparison
// early leaves no unasked shortcut accepted.
#include "guard/startup_compare.h"

#include "guard/main_form.h"
#include "guard/shortcut_target.h"
#include "guard/verdict.h"
#include "ui/ui_texts.h"
#include "winkit/application.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kTargetAttempts = 2000;
constexpr int kMessageLoopAttempt = 100;
// The program that has just written a shortcut may still hold it open when the user denies it.
constexpr int kDeleteAttempts = 100;
constexpr DWORD kDeleteRetryMs = 10;

// A deny must not be lost to a writer that has not closed the file yet: a file that is only
// busy is tried again for about a second. Any other failure is final, as before.
void DeleteDeniedShortcut(const std::string& path) {
    for (int attempt = 1; !DeleteFileA(path.c_str()) && attempt < kDeleteAttempts; ++attempt) {
        if (GetLastError() != ERROR_SHARING_VIOLATION && GetLastError() != ERROR_LOCK_VIOLATION) return;
        Sleep(kDeleteRetryMs);
    }
}

std::vector<std::string> NamesIn(const TShortArray& shorts, const std::string& folder) {
    std::vector<std::string> names;
    for (const TShortEntry& entry : shorts)
        if (entry[0] == folder) names.push_back(entry[1]);
    return names;
}

void ReplaceFolderEntries(TShortArray& shorts, int index, const std::string& folder,
                          const std::vector<std::string>& names) {
    TShortArray replaced;
    auto addOwn = [&] {
        for (const std::string& name : names) replaced.push_back({folder, name});
    };
    if (index == 1) addOwn();
    for (const TShortEntry& entry : shorts)
        if (entry[0] != folder) replaced.push_back(entry);
    if (index != 1) addOwn();
    shorts = std::move(replaced);
}

const char* LocationText(int index) { return index == 1 ? texts::kAllUsersStartup : texts::kUserStartup; }

std::string ShortcutPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '\\') return folder + name;
    return folder + "\\" + name;
}

// A link that is still being written gets up to 2000 attempts; empty when none gave a path.
std::string LookUpShortcutTarget(const std::string& path) {
    std::string target;
    for (int attempt = 1; attempt <= kTargetAttempts; ++attempt) {
        target = GetShortcutTarget(path);
        // Once, so that a long look-up does not leave the program deaf for its whole length.
        if (attempt == kMessageLoopAttempt) winkit::App().ProcessMessages();
        if (!target.empty()) break;
    }
    return target;
}
}  // namespace

void CompareStartupFolder(int index, const std::string& folder, TShortArray& accepted, const TShortArray& fresh) {
    const std::vector<std::string> oldNames = NamesIn(accepted, folder);
    const std::vector<std::string> newNames = NamesIn(fresh, folder);
    // Unsettled: new, and not allowed (yet). What is left of it at the end was denied.
    std::vector<bool> unsettled(newNames.size());
    for (size_t i = 0; i < newNames.size(); ++i)
        unsettled[i] = std::find(oldNames.begin(), oldNames.end(), newNames[i]) == oldNames.end();
    if (std::none_of(unsettled.begin(), unsettled.end(), [](bool b) { return b; })) {
        ReplaceFolderEntries(accepted, index, folder, newNames);
        return;
    }
    for (size_t i = 0; i < newNames.size(); ++i) {
        if (!unsettled[i]) continue;
        const std::string path = ShortcutPath(folder, newNames[i]);
        const std::string target = LookUpShortcutTarget(path);
        if (AskVerdict({LocationText(index), folder, newNames[i], target}) == kVerdictDeny) {
            // A failed deletion keeps the name out of the accepted state, so it is asked about again.
            DeleteDeniedShortcut(path);
            continue;
        }
        unsettled[i] = false;
        std::vector<std::string> settled;
        for (size_t j = 0; j < newNames.size(); ++j)
            if (!unsettled[j]) settled.push_back(newNames[j]);
        ReplaceFolderEntries(accepted, index, folder, settled);
    }
}

void TfOzmiKestrelMain::CompareShorts(int index, TShortArray& oldShorts, TShortArray& newShorts) {
    if (index != 1 && index != 2) return;
    // A copy: a nested snapshot rewrites StartupDirs while this comparison waits for a verdict.
    const std::string folder = StartupDirs[index];
    CompareStartupFolder(index, folder, oldShorts, newShorts);
}
