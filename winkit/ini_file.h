#pragma once
// Reads a profile (INI) file through the Windows profile functions, so the
// file is understood exactly as Windows understands it.
#include <string>
#include <vector>

namespace winkit {

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    // Section names in file order; the whole list is read into 16384 bytes.
    std::vector<std::string> ReadSections() const;
    // Entry names of one section in file order, read into 16384 bytes.
    std::vector<std::string> ReadSection(const std::string& section) const;
    // One value, read into 2048 bytes: longer values are cut to 2047 characters.
    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace winkit
