/*
 * Checks LoadWatchList against small INI files written into a temporary folder. Each case is a
 * file text and the rows expected from it: section name as root and value as key path, in file
 * order, trimmed, with quotes removed and long values cut off. A missing file is checked
 * separately.
 */
#include "guard/watch_list.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

// Readable failure output for rows.
void PrintTo(const WatchRow& row, std::ostream* os) { *os << "[" << row.rootName << ", " << row.keyPath << "]"; }

namespace {

struct WatchListCase {
    const char* name;
    std::string ini;
    TWatchList expected;
};

// 3000 characters, longer than the 2047 the reader keeps.
const std::string kLongPath(3000, 'k');

// Entry names never appear in the expected rows; only section and value do.
const WatchListCase kCases[] = {
    {"FileOrderAcrossSections",
     "[HKEY_LOCAL_MACHINE]\na=Software\\One\nb=Software\\Two\n[HKEY_CURRENT_USER]\nc=Software\\Three\n",
     {{"HKEY_LOCAL_MACHINE", "Software\\One"},
      {"HKEY_LOCAL_MACHINE", "Software\\Two"},
      {"HKEY_CURRENT_USER", "Software\\Three"}}},
    {"SectionCaseKeptAsWritten", "[hkey_Current_User]\nx=Software\\Run\n", {{"hkey_Current_User", "Software\\Run"}}},
    {"QuotesRemoved", "[HKEY_CURRENT_USER]\na=\"Software\\Dq\"\nb='Software\\Sq'\n",
     {{"HKEY_CURRENT_USER", "Software\\Dq"}, {"HKEY_CURRENT_USER", "Software\\Sq"}}},
    {"BlanksDropped", "[ HKEY_CURRENT_USER ]\n  a  =   Software\\Spaced   \n",
     {{"HKEY_CURRENT_USER", "Software\\Spaced"}}},
    {"EmptyValueKeepsRow", "[HKEY_CURRENT_USER]\na=\n", {{"HKEY_CURRENT_USER", ""}}},
    {"SectionWithoutEntriesAddsNothing", "[HKEY_LOCAL_MACHINE]\n[HKEY_CURRENT_USER]\na=Software\\X\n",
     {{"HKEY_CURRENT_USER", "Software\\X"}}},
    {"LongValueCutTo2047", "[HKEY_CURRENT_USER]\na=" + kLongPath + "\n",
     {{"HKEY_CURRENT_USER", kLongPath.substr(0, 2047)}}},
    {"EmptyFile", "", {}},
    {"GarbageWithoutSections", "this is not\x01\x02 a profile\n=\n", {}},
};

class WatchListTest : public ::testing::TestWithParam<WatchListCase> {};

TEST_P(WatchListTest, ReadsRowsInFileOrder) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("keys.ini", GetParam().ini);
    EXPECT_EQ(LoadWatchList(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WatchListTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No file is written here, so the path does not exist.
TEST(WatchList, MissingFileGivesNoRows) {
    testsupport::TempDir dir;
    EXPECT_TRUE(LoadWatchList(dir.File("keys.ini")).empty());
}

}  // namespace
