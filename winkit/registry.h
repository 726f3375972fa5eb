#pragma once
// Registry accessor: a root key, one current key opened below it, and the
// reads the snapshots need. Predefined root keys are never closed.
#include "winkit/unique.h"

#include <string>
#include <vector>

namespace winkit {

enum class RegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// A key path as the registry's open calls take it: one leading "\" dropped, since they refuse it.
std::string RelativeKeyPath(const std::string& path);

class Registry {
public:
    Registry() = default;

    HKEY RootKey() const { return root_; }
    // A different root closes the current key; 0 is accepted and makes every open fail.
    void SetRootKey(HKEY root);
    void CloseKey() { current_.reset(); }
    HKEY CurrentKey() const { return current_.get(); }

    // Drops one leading "\" and opens the path read-only, asking for less access each time it is refused.
    bool OpenKeyReadOnly(const std::string& path);
    // Names of the current key's values by enumeration index; the default value has an empty name.
    void GetValueNames(std::vector<std::string>& names) const;
    RegDataType GetDataType(const std::string& name) const;
    // The string data up to its first NUL; throws when the read fails or the type is not a string type.
    std::string ReadString(const std::string& name) const;

private:
    HKEY root_ = HKEY_CURRENT_USER;
    UniqueHkey current_;
};

}  // namespace winkit
