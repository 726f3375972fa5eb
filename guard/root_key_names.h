#pragma once
// The root key names that keys.ini may use as section names, and their predefined handles.
#include <windows.h>

#include <string>

struct RootKeyName {
    const char* name;
    HKEY key;
};

extern const RootKeyName RootKeyNames[7];

// The predefined root key of a name, matched ignoring the case of ASCII letters only and
// without trimming; nullptr for any other name (short forms such as HKLM included).
HKEY RootKeyFromName(const std::string& name);
