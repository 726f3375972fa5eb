// The registry snapshot read from a throw-away key of the real registry.
#include "e2e/driver/scratch_key.h"
#include "guard/reg_snapshot.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using e2e::ScratchKey;

// In rows and expected key texts, "$" stands for the scratch key's path.
std::string Expand(const std::string& text, const ScratchKey& key) {
    // Puts the scratch path in place of each '$'. For example "$\\two" becomes "<path>\\two", and
    // "HKEY_CURRENT_USER\\$" becomes that root joined to the path.
    std::string result;
    for (char c : text) result += c == '$' ? key.Path() : std::string(1, c);
    return result;
}

// One MiB of data, which must come back whole, so the reader cannot stop at a fixed buffer size.
const std::string kHuge(1 << 20, 'h');

// fill writes the key's values. rows lists the watched rows with '$' for the scratch path.
// expected lists entries of key text, value name and data, in the order the snapshot must hold
// them.
struct SnapshotCase {
    const char* name;
    std::function<void(const ScratchKey&)> fill;
    TWatchList rows;
    TRegArray expected;
};

const SnapshotCase kCases[] = {
    {"OnlyStringValuesAreRecorded",
     [](const ScratchKey& k) {
         // One value of each type, all under one key. Only the REG_SZ value "sz" is recorded, so
         // REG_EXPAND_SZ is passed over as well.
         e2e::WriteValue(k.Path(), "bin", REG_BINARY, "\x01\x02");
         e2e::WriteDword(k.Path(), "dword", 7);
         e2e::WriteValue(k.Path(), "expand", REG_EXPAND_SZ, std::string("%TEMP%\\x.exe") + '\0');
         e2e::WriteValue(k.Path(), "multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5));
         e2e::WriteValue(k.Path(), "none", REG_NONE, "x");
         e2e::WriteValue(k.Path(), "qword", REG_QWORD, std::string(8, '\0'));
         e2e::WriteString(k.Path(), "sz", "C:\\x.exe");
     },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "sz", "C:\\x.exe"}}},
    {"KeyWithoutStringValues",
     [](const ScratchKey& k) {
         // Only non-REG_SZ values here, so the key adds no entries at all.
         e2e::WriteDword(k.Path(), "dword", 7);
         e2e::WriteValue(k.Path(), "expand", REG_EXPAND_SZ, std::string("x") + '\0');
     },
     {{"HKEY_CURRENT_USER", "$"}},
     {}},
    {"DefaultValueHasEmptyName", [](const ScratchKey& k) { e2e::WriteString(k.Path(), "", "default.exe"); },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "", "default.exe"}}},
    {"DataCutAtFirstNul", [](const ScratchKey& k) { e2e::WriteValue(k.Path(), "v", REG_SZ, std::string("abc\0def\0", 8)); },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "v", "abc"}}},
    {"EmptyData",
     [](const ScratchKey& k) {
         // Data with no bytes and data holding only the terminator both record as an empty string.
         e2e::WriteValue(k.Path(), "nothing", REG_SZ, "");
         e2e::WriteValue(k.Path(), "terminator", REG_SZ, std::string(1, '\0'));
     },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "nothing", ""}, {"HKEY_CURRENT_USER\\$", "terminator", ""}}},
    {"DataWithoutTerminator", [](const ScratchKey& k) { e2e::WriteValue(k.Path(), "v", REG_SZ, "xyz"); },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "v", "xyz"}}},
    {"HugeDataRecordedInFull", [](const ScratchKey& k) { e2e::WriteString(k.Path(), "big", kHuge); },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "big", kHuge}}},
    {"NameAndDataWithLineBreaksAndBars",
     [](const ScratchKey& k) { e2e::WriteString(k.Path(), "a\r\n|b", "c|d\r\ne"); },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "a\r\n|b", "c|d\r\ne"}}},
    {"NameHoldingNulIsPassedOver",
     [](const ScratchKey& k) {
         // The second name holds a NUL after "a". It is skipped rather than recorded, and it does
         // not overwrite the plain "a".
         e2e::WriteString(k.Path(), "a", "plain.exe");
         e2e::WriteStringWithNulInName(k.Path(), std::wstring(L"a\0b", 3), L"hidden.exe");
     },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "a", "plain.exe"}}},
    {"SubkeyValuesAreNotRecorded",
     [](const ScratchKey& k) {
         // Only the watched key's own values count, and nothing under "sub" is read.
         e2e::WriteString(k.Path(), "top", "1");
         e2e::WriteString(k.Path("sub"), "below", "2");
     },
     {{"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "top", "1"}}},
    {"RowsInListOrder",
     [](const ScratchKey& k) {
         // The rows list "two" before "one", and the entries follow the row order, with each key's
         // values in name order here.
         e2e::WriteString(k.Path("one"), "a", "1");
         e2e::WriteString(k.Path("one"), "b", "2");
         e2e::WriteString(k.Path("two"), "c", "3");
     },
     {{"HKEY_CURRENT_USER", "$\\two"}, {"HKEY_CURRENT_USER", "$\\one"}},
     {{"HKEY_CURRENT_USER\\$\\two", "c", "3"},
      {"HKEY_CURRENT_USER\\$\\one", "a", "1"},
      {"HKEY_CURRENT_USER\\$\\one", "b", "2"}}},
    {"DuplicateRowGivesValuesTwice", [](const ScratchKey& k) { e2e::WriteString(k.Path(), "v", "1"); },
     {{"HKEY_CURRENT_USER", "$"}, {"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "v", "1"}, {"HKEY_CURRENT_USER\\$", "v", "1"}}},
    {"LeadingBackslashOpensBelowRootAndStaysInKeyText",
     [](const ScratchKey& k) { e2e::WriteString(k.Path(), "v", "1"); },
     {{"HKEY_CURRENT_USER", "\\$"}},
     {{"HKEY_CURRENT_USER\\\\$", "v", "1"}}},
    {"RootNameKeepsItsLetterCase", [](const ScratchKey& k) { e2e::WriteString(k.Path(), "v", "1"); },
     {{"hkey_Current_User", "$"}},
     {{"hkey_Current_User\\$", "v", "1"}}},
    {"UnknownRootsAndMissingKeysAddNothing",
     [](const ScratchKey& k) { e2e::WriteString(k.Path(), "v", "1"); },
     {{"HKCU", "$"}, {" HKEY_CURRENT_USER", "$"}, {"", "$"}, {"HKEY_CURRENT_USER", "$\\missing"},
      {"HKEY_CURRENT_USER", "$"}},
     {{"HKEY_CURRENT_USER\\$", "v", "1"}}},
    {"EmptyWatchList", [](const ScratchKey& k) { e2e::WriteString(k.Path(), "v", "1"); }, {}, {}},
};

// Each case runs against its own scratch key, created inside the test.
class RegSnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(RegSnapshotTest, RecordsStringValuesOfWatchedKeys) {
    const ScratchKey key;
    GetParam().fill(key);
    TWatchList rows = GetParam().rows;
    // '$' is expanded only in keyPath; root names are used exactly as written.
    for (WatchRow& row : rows) row.keyPath = Expand(row.keyPath, key);
    TRegArray expected = GetParam().expected;
    // entry[0] is the key text, the only field of an entry that holds '$'.
    for (TRegEntry& entry : expected) entry[0] = Expand(entry[0], key);

    winkit::Registry reg;
    // Starts non-empty to show that the snapshot is replaced rather than appended to. The stale
    // entry must be gone, even for the empty watch list.
    TRegArray snapshot{{"left", "over", "from before"}};
    ReadRegSnapshot(reg, rows, snapshot);
    EXPECT_EQ(snapshot, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegSnapshotTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
