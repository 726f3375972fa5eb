#include "guard/root_key_names.h"

const RootKeyName RootKeyNames[7] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},         {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},       {"HKEY_USERS", HKEY_USERS},
    {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA}, {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"HKEY_DYN_DATA", HKEY_DYN_DATA},
};

namespace {
// Only a to z fold: the C library's case-insensitive compare would also fold letters of the ANSI code page.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNameIgnoringAsciiCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return i == a.size() && b[i] == '\0';
}
}  // namespace

HKEY RootKeyFromName(const std::string& name) {
    for (const RootKeyName& root : RootKeyNames)
        if (SameNameIgnoringAsciiCase(name, root.name)) return root.key;
    return nullptr;
}
