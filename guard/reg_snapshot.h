#pragma once
// The registry snapshot: every REG_SZ value directly under each watched key.
#include "guard/reg_array.h"
#include "guard/watch_list.h"
#include "winkit/registry.h"

#include <string>

// The key text that snapshot entries carry and the warning shows: root name, "\", path, as keys.ini writes them.
inline std::string RegKeyText(const std::string& rootName, const std::string& keyPath) {
    return rootName + "\\" + keyPath;
}

// Empties target, then records the REG_SZ values of every row in list order, each key's values in
// enumeration order. A key that cannot be opened contributes nothing. A read that fails part-way
// (the value changed under us) throws, leaving the entries recorded so far.
void ReadRegSnapshot(winkit::Registry& reg, const TWatchList& watchedKeys, TRegArray& target);
