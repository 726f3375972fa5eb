/*
 * Checks RootKeyFromName over full predefined root names, matched in any letter case.
 * Blank-padded, abbreviated, partial, overlong and empty names, and names with an embedded NUL,
 * must all give a null handle.
 */
#include "guard/root_key_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text given and the handle expected, with nullptr for a rejected name.
struct RootNameCase {
    const char* name;
    std::string text;
    HKEY expected;
};

// The EmbeddedNul entry builds its text with an explicit length of 12, so the NUL and the "X" are
// part of what is matched.
const RootNameCase kCases[] = {
    {"ClassesRoot", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"CurrentUser", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"LocalMachine", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"Users", "HKEY_USERS", HKEY_USERS},
    {"PerformanceData", "HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
    {"CurrentConfig", "HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"DynData", "HKEY_DYN_DATA", HKEY_DYN_DATA},
    {"LowerCase", "hkey_local_machine", HKEY_LOCAL_MACHINE},
    {"MixedCase", "hKey_Current_uSER", HKEY_CURRENT_USER},
    {"Empty", "", nullptr},
    {"LeadingBlank", " HKEY_CURRENT_USER", nullptr},
    {"TrailingBlank", "HKEY_CURRENT_USER ", nullptr},
    {"ShortForm", "HKLM", nullptr},
    {"ShortFormCurrentUser", "HKCU", nullptr},
    {"Prefix", "HKEY_CURRENT", nullptr},
    {"Longer", "HKEY_USERSX", nullptr},
    {"EmbeddedNul", std::string("HKEY_USERS\0X", 12), nullptr},
};

class RootKeyFromNameTest : public ::testing::TestWithParam<RootNameCase> {};

// Compares the returned handle with the expected predefined key, or with null.
TEST_P(RootKeyFromNameTest, MapsNameToPredefinedKey) { EXPECT_EQ(RootKeyFromName(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Names, RootKeyFromNameTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
