#pragma once
// A throw-away key HKCU\Software\KestrelTest\<unique> for one test, removed with everything under
// it, and the registry writes and reads tests make there as another program would.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// stem followed by the number, for keys and values made in a loop.
std::string Numbered(const std::string& stem, size_t number);

class ScratchKey {
public:
    ScratchKey();
    ~ScratchKey();
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    // Path below HKEY_CURRENT_USER; Path("a\\b") is a key below this one (not created).
    std::string Path(const std::string& subkey = "") const;

private:
    std::string path_;
};

// Paths are below HKEY_CURRENT_USER; writing creates the key when it is missing.
void WriteString(const std::string& keyPath, const std::string& name, const std::string& data);
// Raw bytes of any type, stored exactly as given (no terminating NUL added).
void WriteValue(const std::string& keyPath, const std::string& name, DWORD type, const std::string& bytes);
void WriteDword(const std::string& keyPath, const std::string& name, DWORD value);
// A REG_SZ value whose name holds a NUL, which only the native call can make.
void WriteStringWithNulInName(const std::string& keyPath, const std::wstring& name, const std::wstring& data);
void DeleteValue(const std::string& keyPath, const std::string& name);
void CreateKey(const std::string& keyPath);
void DeleteKeyTree(const std::string& keyPath);
bool KeyExists(const std::string& keyPath);
// The raw bytes of a value; nothing when the value or key is missing.
std::optional<std::string> ReadValue(const std::string& keyPath, const std::string& name);
// Value names in the order the registry enumerates them.
std::vector<std::string> ValueNames(const std::string& keyPath);

}  // namespace e2e
