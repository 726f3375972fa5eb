// Runs on the main thread inside the WM_REGCHANGE handler. Each warning runs the message loop, so
// another change can be handled in the middle of this call (a folder change, or a registry change
// reported by another monitor thread). That nested handling rebuilds RegNew and may replace other
// keys' entries of RegOld. So this call copies its key's entries out of both snapshots before the
// first question, decides every question against those copies, and at the end touches only its
// own key's entries of RegOld.
#include "guard/reg_compare.h"

#include "guard/main_form.h"
#include "guard/reg_delete.h"
#include "guard/reg_snapshot.h"
#include "guard/verdict.h"
#include "ui/ui_texts.h"

#include <algorithm>

TRegArray EntriesOfKey(const TRegArray& snapshot, const std::string& keyText) {
    TRegArray entries;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(entries),
                 [&](const TRegEntry& entry) { return entry[0] == keyText; });
    return entries;
}

TRegArray NewEntries(const TRegArray& stored, const TRegArray& fresh) {
    TRegArray added;
    std::copy_if(fresh.begin(), fresh.end(), std::back_inserter(added), [&](const TRegEntry& entry) {
        return std::find(stored.begin(), stored.end(), entry) == stored.end();
    });
    return added;
}

void ReplaceKeyEntries(TRegArray& stored, const std::string& keyText, const TRegArray& fresh,
                       const std::vector<std::string>& deniedNames) {
    std::erase_if(stored, [&](const TRegEntry& entry) { return entry[0] == keyText; });
    for (const TRegEntry& entry : fresh) {
        const bool denied = std::find(deniedNames.begin(), deniedNames.end(), entry[1]) != deniedNames.end();
        if (entry[0] == keyText && !denied) stored.push_back(entry);
    }
}

void CompareRegKey(const std::string& rootName, const std::string& keyPath, TRegArray& oldValues,
                   const TRegArray& newValues) {
    const std::string keyText = RegKeyText(rootName, keyPath);
    const TRegArray fresh = EntriesOfKey(newValues, keyText);
    const TRegArray asked = NewEntries(EntriesOfKey(oldValues, keyText), fresh);

    bool allowed = false;
    std::vector<std::string> deniedNames;
    for (const TRegEntry& entry : asked) {
        if (AskVerdict({texts::kRegistryLocation, keyText, entry[1], entry[2]}) == kVerdictDeny) {
            DeleteRegValue(rootName, keyPath, entry[1]);
            deniedNames.push_back(entry[1]);
        } else {
            allowed = true;
        }
    }
    // When every question was denied, the stored entries stay as they were; a denied value is not
    // among them, so one whose deletion failed is asked about again at the key's next change.
    if (asked.empty() || allowed) ReplaceKeyEntries(oldValues, keyText, fresh, deniedNames);
}

void TfOzmiKestrelMain::Compare(const std::string& rootName, const std::string& keyPath, TRegArray& oldValues,
                                TRegArray& newValues) {
    CompareRegKey(rootName, keyPath, oldValues, newValues);
}
