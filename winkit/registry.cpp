/*
 * Opens and reads registry keys for one current key below a settable root. RelativeKeyPath
 * normalises a path, OpenKeyReadOnly opens it into current_, and GetValueNames, GetDataType and
 * ReadString then query that key. Each query returns an empty result or rdUnknown while no key is
 * open. Changing the root with SetRootKey closes the current key first.
 */
#include "winkit/registry.h"

#include <stdexcept>

namespace winkit {

std::string RelativeKeyPath(const std::string& path) {
    // Only one leading backslash is dropped: "\Software\A" becomes "Software\A", while "\\A"
    // becomes "\A", and an empty path stays empty.
    return !path.empty() && path[0] == '\\' ? path.substr(1) : path;
}

void Registry::SetRootKey(HKEY root) {
    // Setting the same root again keeps the current key open.
    if (root == root_) return;
    CloseKey();
    root_ = root;
}

bool Registry::OpenKeyReadOnly(const std::string& path) {
    const std::string relative = RelativeKeyPath(path);
    // The requested access narrows from the widest to the narrowest, so the first that the key's
    // security allows wins.
    constexpr REGSAM kAttempts[] = {KEY_READ, READ_CONTROL | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE,
                                    KEY_QUERY_VALUE};
    if (!root_) return false;
    for (REGSAM access : kAttempts) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root_, relative.c_str(), 0, access, &key) == ERROR_SUCCESS) {
            // reset closes any previously opened key; if every attempt fails, the old current key
            // stays open.
            current_.reset(key);
            return true;
        }
    }
    return false;
}

void Registry::GetValueNames(std::vector<std::string>& names) const {
    names.clear();
    if (!current_) return;
    DWORD count = 0;
    DWORD longest = 0;
    if (RegQueryInfoKeyA(current_.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longest,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    // The longest-name size excludes the terminating NUL, hence the extra character.
    std::string name(longest + 1, '\0');
    for (DWORD i = 0; i < count; ++i) {
        // length is in/out: it must be reset on each pass, because the call overwrites it with the
        // name's length without the NUL.
        DWORD length = longest + 1;
        if (RegEnumValueA(current_.get(), i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            continue;  // gone since the count was taken
        names.emplace_back(name.data(), length);
    }
}

RegDataType Registry::GetDataType(const std::string& name) const {
    DWORD type = 0;
    if (!current_ ||
        RegQueryValueExA(current_.get(), name.c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
        return RegDataType::rdUnknown;
    // Any other type, such as REG_QWORD or REG_MULTI_SZ, maps to rdUnknown.
    switch (type) {
    case REG_SZ: return RegDataType::rdString;
    case REG_EXPAND_SZ: return RegDataType::rdExpandString;
    case REG_DWORD: return RegDataType::rdInteger;
    case REG_BINARY: return RegDataType::rdBinary;
    default: return RegDataType::rdUnknown;
    }
}

std::string Registry::ReadString(const std::string& name) const {
    DWORD size = 0;
    // A missing value or one with zero-byte data yields an empty string rather than an exception.
    if (!current_ || RegQueryValueExA(current_.get(), name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS ||
        size == 0)
        return {};
    std::string data(size, '\0');
    DWORD type = 0;
    // If the value grew between the two calls, this read fails and the method throws.
    if (RegQueryValueExA(current_.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        throw std::runtime_error("Failed to get data for '" + name + "'");
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw std::runtime_error("Invalid data type for '" + name + "'");
    data.resize(size);
    // The data is cut at its first NUL, which drops the terminator: "abc\0" with size 4 gives
    // "abc".
    if (auto nul = data.find('\0'); nul != std::string::npos) data.resize(nul);
    return data;
}

}  // namespace winkit
