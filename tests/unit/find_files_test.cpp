// The listing rule of the Startup folder snapshot, on a fixture tree:
//
//   a.lnk  hidden.lnk (hidden)  system.lnk (system)  notes.txt
//   Old.lnk\inner.lnk  Old.lnk\Deeper.lnk\deep.lnk  Old.lnk\skip\s.lnk
//   Tools\t.lnk
#include "guard/find_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::TempDir;

void MakeTree(const TempDir& dir) {
    for (const char* sub : {"Old.lnk", "Old.lnk\\Deeper.lnk", "Old.lnk\\skip", "Tools"})
        CreateDirectoryA(dir.File(sub).c_str(), nullptr);
    for (const char* file : {"a.lnk", "hidden.lnk", "system.lnk", "notes.txt", "Old.lnk\\inner.lnk",
                             "Old.lnk\\Deeper.lnk\\deep.lnk", "Old.lnk\\skip\\s.lnk", "Tools\\t.lnk"})
        dir.Write(file, "x");
    SetFileAttributesA(dir.File("hidden.lnk").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(dir.File("system.lnk").c_str(), FILE_ATTRIBUTE_SYSTEM);
}

enum class FolderForm { Plain, TrailingBackslash, Missing, Empty };

struct FindCase {
    const char* name;
    FolderForm folder;
    const char* mask;
    std::vector<std::string> found;  // below the fixture's folder
};

// The expected lists show the rule: with *.lnk the folder Old.lnk matches and is searched, as is
// Old.lnk\Deeper.lnk inside it, while skip and Tools do not match and are not entered; an empty
// mask lists every file and enters every folder. A missing or empty folder appends nothing.
const FindCase kCases[] = {
    {"LinksHiddenSystemAndMatchingSubFolders", FolderForm::Plain, "*.lnk",
     {"a.lnk", "hidden.lnk", "system.lnk", "Old.lnk\\inner.lnk", "Old.lnk\\Deeper.lnk\\deep.lnk"}},
    {"FolderEndingInBackslash", FolderForm::TrailingBackslash, "*.lnk",
     {"a.lnk", "hidden.lnk", "system.lnk", "Old.lnk\\inner.lnk", "Old.lnk\\Deeper.lnk\\deep.lnk"}},
    {"EmptyMaskListsEverythingWithoutDotEntries", FolderForm::Plain, "",
     {"a.lnk", "hidden.lnk", "system.lnk", "notes.txt", "Old.lnk\\inner.lnk", "Old.lnk\\Deeper.lnk\\deep.lnk",
      "Old.lnk\\skip\\s.lnk", "Tools\\t.lnk"}},
    {"MissingFolder", FolderForm::Missing, "*.lnk", {}},
    // Not the root of the current drive.
    {"EmptyFolderPath", FolderForm::Empty, "*.lnk", {}},
};

class FindFilesTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindFilesTest, AppendsMatchingFilesBelowTheFolder) {
    TempDir dir;
    MakeTree(dir);
    std::string folder;
    switch (GetParam().folder) {
    case FolderForm::Plain: folder = dir.Path(); break;
    case FolderForm::TrailingBackslash: folder = dir.Path() + "\\"; break;
    case FolderForm::Missing: folder = dir.File("missing"); break;
    case FolderForm::Empty: break;
    }
    // The list starts with one entry, so the test can see that FindFiles appends to it and leaves
    // earlier entries in place.
    std::vector<std::string> list{"kept"};
    FindFiles(folder, GetParam().mask, list);

    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), "kept");
    std::vector<std::string> found(list.begin() + 1, list.end());
    std::vector<std::string> expected;
    // Results are full paths, so each expected name is joined to the fixture's folder.
    for (const std::string& relative : GetParam().found) expected.push_back(dir.File(relative));
    // The order is the platform's listing order; what is listed is the rule.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Tree, FindFilesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
