/*
 * Registry helpers below HKEY_CURRENT_USER through which tests act as an outside program. Writers
 * open or create the key on each call and throw on failure, while readers and KeyExists report
 * missing keys with empty results instead. ScratchKey builds a name unique to the process, the
 * object and the moment, clears anything already there, creates it, and deletes the whole tree
 * when destroyed.
 */
#include "e2e/driver/scratch_key.h"

#include "winkit/unique.h"

#include <winternl.h>

#include <stdexcept>

namespace e2e {

namespace {
winkit::UniqueHkey CreateOrOpen(const std::string& keyPath) {
    HKEY key = nullptr;
    // KEY_ALL_ACCESS serves the writers and deleters alike; failure throws with the path in the
    // message.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create HKCU\\" + keyPath);
    return winkit::UniqueHkey(key);
}

void Check(LONG result, const std::string& what) {
    // Puts the Win32 error number in the message, such as "RegDeleteValueA failed: " followed by
    // the code.
    if (result != ERROR_SUCCESS) throw std::runtime_error(what + " failed: " + std::to_string(result));
}
}  // namespace

std::string Numbered(const std::string& stem, size_t number) {
    // Appended rather than added: GCC 12 warns wrongly about a literal plus std::to_string.
    std::string text = stem;
    text += std::to_string(number);
    return text;
}

ScratchKey::ScratchKey() {
    // Shared by all ScratchKey objects of the process; InterlockedIncrement gives each a distinct
    // number even across threads.
    static LONG counter = 0;
    // Example: pid 1234, first object, tick count 5000 gives "Software\KestrelTest\1234-1-5000".
    path_ = Numbered("Software\\KestrelTest\\", GetCurrentProcessId()) + Numbered("-", InterlockedIncrement(&counter)) +
            Numbered("-", GetTickCount64());
    // Cleared first so nothing left from an earlier run with the same name survives into this
    // test.
    DeleteKeyTree(path_);
    CreateKey(path_);
}

ScratchKey::~ScratchKey() { DeleteKeyTree(path_); }

std::string ScratchKey::Path(const std::string& subkey) const { return subkey.empty() ? path_ : path_ + "\\" + subkey; }

void WriteValue(const std::string& keyPath, const std::string& name, DWORD type, const std::string& bytes) {
    const winkit::UniqueHkey key = CreateOrOpen(keyPath);
    Check(RegSetValueExA(key.get(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size())),
          "RegSetValueExA");
}

void WriteString(const std::string& keyPath, const std::string& name, const std::string& data) {
    // The NUL is part of the stored bytes: "abc" is stored as 4 bytes.
    WriteValue(keyPath, name, REG_SZ, data + '\0');
}

void WriteDword(const std::string& keyPath, const std::string& name, DWORD value) {
    // The DWORD's four bytes in memory order, exactly as stored.
    WriteValue(keyPath, name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value));
}

void WriteStringWithNulInName(const std::string& keyPath, const std::wstring& name, const std::wstring& data) {
    using NtSetValueKeyFn = LONG(NTAPI*)(HANDLE, PUNICODE_STRING, ULONG, ULONG, PVOID, ULONG);
    auto setValue = reinterpret_cast<NtSetValueKeyFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtSetValueKey")));
    if (!setValue) throw std::runtime_error("no NtSetValueKey");
    const winkit::UniqueHkey key = CreateOrOpen(keyPath);
    std::wstring nameCopy = name;
    UNICODE_STRING counted;
    counted.Buffer = nameCopy.data();
    // Counted in bytes, not chars, and not NUL-terminated, so a NUL inside the name stays part of
    // it: L"a\0b" has Length 6.
    counted.Length = counted.MaximumLength = static_cast<USHORT>(nameCopy.size() * sizeof(wchar_t));
    std::wstring dataCopy = data + L'\0';
    // The data gets its own terminator and its size counts it; any nonzero status throws.
    if (setValue(key.get(), &counted, 0, REG_SZ, dataCopy.data(), static_cast<ULONG>(dataCopy.size() * sizeof(wchar_t))) != 0)
        throw std::runtime_error("NtSetValueKey failed");
}

void DeleteValue(const std::string& keyPath, const std::string& name) {
    const winkit::UniqueHkey key = CreateOrOpen(keyPath);
    // Opens or creates the key first, so deleting a value that is missing throws rather than
    // passing silently.
    Check(RegDeleteValueA(key.get(), name.c_str()), "RegDeleteValueA");
}

void CreateKey(const std::string& keyPath) { CreateOrOpen(keyPath); }

void DeleteKeyTree(const std::string& keyPath) {
    // Both results are ignored, so a missing key is no error; the second call removes the key
    // itself if the first left it.
    RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
}

bool KeyExists(const std::string& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::optional<std::string> ReadValue(const std::string& keyPath, const std::string& name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
    const winkit::UniqueHkey key(opened);
    DWORD size = 0;
    // The first query only learns the size.
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(bytes.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // Trimmed to the size the second read reports, which may be smaller than the first.
    bytes.resize(size);
    return bytes;
}

std::vector<std::string> ValueNames(const std::string& keyPath) {
    std::vector<std::string> names;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return names;
    const winkit::UniqueHkey key(opened);
    for (DWORD i = 0;; ++i) {
        char name[16384];
        // In and out: the buffer size goes in, the name's length without NUL comes back.
        DWORD length = sizeof name;
        // Any failure, including the end of the list, ends the loop.
        if (RegEnumValueA(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

}  // namespace e2e
