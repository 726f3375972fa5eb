#include "guard/reg_snapshot.h"

#include "guard/main_form.h"
#include "guard/root_key_names.h"

#include <vector>

void ReadRegSnapshot(winkit::Registry& reg, const TWatchList& watchedKeys, TRegArray& target) {
    target.clear();
    std::vector<std::string> names;
    for (const WatchRow& row : watchedKeys) {
        reg.SetRootKey(RootKeyFromName(row.rootName));
        reg.CloseKey();
        if (!reg.OpenKeyReadOnly(row.keyPath)) continue;
        reg.GetValueNames(names);
        for (const std::string& name : names) {
            // The ANSI calls would reach the value named by the part before the NUL, so reading
            // or deleting "this" value would touch another one.
            if (name.find('\0') != std::string::npos) continue;
            if (reg.GetDataType(name) != winkit::RegDataType::rdString) continue;
            target.push_back({RegKeyText(row.rootName, row.keyPath), name, std::string()});
            target.back()[2] = reg.ReadString(name);
        }
    }
}

void TfOzmiKestrelMain::GetRegValues(TRegArray& target) { ReadRegSnapshot(*Reg, WatchedKeys, target); }
