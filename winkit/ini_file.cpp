/*
 * Reads the sections, entry names and values of one profile file through GetPrivateProfileStringA
 * into fixed buffers, and splits the name lists into strings.
 */
#include "winkit/ini_file.h"

#include <windows.h>

namespace winkit {

namespace {
constexpr DWORD kNameListSize = 16384;
constexpr DWORD kValueSize = 2048;

// A list of zero-terminated names ending with an extra zero; a cut list ends early.
std::vector<std::string> SplitNameList(const std::vector<char>& buffer, DWORD length) {
    std::vector<std::string> names;
    DWORD start = 0;
    // "a\0bc\0\0" with length 5 gives "a" and "bc"; an empty name stops the split.
    for (DWORD i = 0; i < length; ++i) {
        if (buffer[i] == '\0') {
            if (i == start) break;
            names.emplace_back(&buffer[start], i - start);
            start = i + 1;
        }
    }
    // Characters after the last zero, as at the end of a cut list, become a last name.
    if (start < length) names.emplace_back(&buffer[start], length - start);
    return names;
}

std::vector<std::string> ReadNameList(const char* section, const std::string& path) {
    std::vector<char> buffer(kNameListSize, '\0');
    DWORD length = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), kNameListSize, path.c_str());
    // Clamps the length so the split never reads beyond the buffer.
    if (length > kNameListSize) length = kNameListSize;
    return SplitNameList(buffer, length);
}
}  // namespace

std::vector<std::string> IniFile::ReadSections() const { return ReadNameList(nullptr, path_); }

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    return ReadNameList(section.c_str(), path_);
}

std::string IniFile::ReadString(const std::string& section, const std::string& ident, const std::string& def) const {
    std::vector<char> buffer(kValueSize, '\0');
    DWORD length = GetPrivateProfileStringA(section.c_str(), ident.c_str(), def.c_str(), buffer.data(), kValueSize,
                                            path_.c_str());
    // At most 2047 characters are kept, so the string never runs past the buffer.
    if (length >= kValueSize) length = kValueSize - 1;
    return std::string(buffer.data(), length);
}

}  // namespace winkit
