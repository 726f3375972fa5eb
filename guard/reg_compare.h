#pragma once
// The registry comparison of one watched key: asks about each value that is new or whose data
// changed, deletes what the user denies, and accepts the rest into the stored snapshot.
#include "guard/reg_array.h"

#include <string>
#include <vector>

// Entries of the snapshot that belong to one key text, in snapshot order.
TRegArray EntriesOfKey(const TRegArray& snapshot, const std::string& keyText);

// Entries of fresh without an equal entry in stored; name and data compare byte for byte, apart.
TRegArray NewEntries(const TRegArray& stored, const TRegArray& fresh);

// Replaces stored's entries of keyText with those of fresh, leaving out values of a denied name;
// entries of other keys stay as they are.
void ReplaceKeyEntries(TRegArray& stored, const std::string& keyText, const TRegArray& fresh,
                       const std::vector<std::string>& deniedNames);

// Compares one watch row's key in oldValues and newValues and asks through AskVerdict.
void CompareRegKey(const std::string& rootName, const std::string& keyPath, TRegArray& oldValues,
                   const TRegArray& newValues);
