#include "guard/reg_delete.h"

#include "guard/root_key_names.h"
#include "winkit/registry.h"
#include "winkit/unique.h"

void DeleteRegValue(const std::string& rootName, const std::string& keyPath, const std::string& valueName) {
    const HKEY root = RootKeyFromName(rootName);
    if (!root) return;
    HKEY opened = nullptr;
    // Opened as the snapshot opens it, so a path written with a leading "\" is the same key here.
    if (RegOpenKeyExA(root, winkit::RelativeKeyPath(keyPath).c_str(), 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS)
        return;
    const winkit::UniqueHkey key(opened);
    RegDeleteValueA(key.get(), valueName.c_str());
}
