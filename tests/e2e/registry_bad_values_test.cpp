// Hostile values under a watched key: every registry type, NULs inside string data, string data
// without a terminator, names with control characters. Only the REG_SZ values are asked about,
// each once with what it holds, and deny removes exactly the denied value.
#include "e2e/driver/first_warning.h"
#include "e2e/driver/keys_ini.h"
#include "e2e/driver/scratch_key.h"
#include "e2e/driver/warnings.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

using namespace e2e;

struct HostileValue {
    std::string name;
    DWORD type;
    std::string bytes;
    std::optional<std::string> shown;  // the launched object of its warning; none: never asked
    bool deny = false;
};

std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

const HostileValue kValues[] = {
    {"nul in data", REG_SZ, Bytes("C:\\a.exe\0hidden.exe\0", 21), "C:\\a.exe"},
    {"odd length unterminated", REG_SZ, "C:\\odd.ex", "C:\\odd.ex"},
    {"empty data", REG_SZ, "", ""},
    {"only a NUL", REG_SZ, Bytes("\0", 1), ""},
    {"line\r\nbreak", REG_SZ, Bytes("C:\\crlf.exe\0", 12), "C:\\crlf.exe", true},
    {"tab\there", REG_SZ, Bytes("C:\\tab.exe\0", 11), "C:\\tab.exe"},
    {"bar|name", REG_SZ, Bytes("x|y\r\nz\0", 7), "x|y\r\nz"},
    {"ctrl\x01name", REG_SZ, Bytes("C:\\ctrl.exe\0", 12), "C:\\ctrl.exe", true},
    {"expand", REG_EXPAND_SZ, Bytes("%TEMP%\\e.exe\0", 13), std::nullopt},
    {"multi", REG_MULTI_SZ, Bytes("C:\\m.exe\0second\0\0", 18), std::nullopt},
    {"dword", REG_DWORD, Bytes("\x01\x02\x03\x04", 4), std::nullopt},
    {"qword", REG_QWORD, Bytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8), std::nullopt},
    {"binary looking like a path", REG_BINARY, Bytes("C:\\bin.exe\0", 11), std::nullopt},
    {"binary garbage", REG_BINARY, Bytes("\xff\xfe\x00\x01\x80", 5), std::nullopt},
    {"none", REG_NONE, "C:\\none.exe", std::nullopt},
    {"dword too short", REG_DWORD, "\x01", std::nullopt},
    {"unknown type", 0x7F, "C:\\unknown.exe", std::nullopt},
};

TEST(RegistryBadValues, OnlyStringValuesAreAskedAndOnlyTheDeniedOnesGo) {
    const ScratchKey key;
    KestrelProcess kestrel(KeysIni({key.Path()}));
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    HWND ready = WriteUntilWarned(kestrel, key.Path(), "ready", "C:\\ready.exe");
    ASSERT_TRUE(ready);
    ASSERT_TRUE(AnswerWarning(ready, Answer::Allow));

    // As the registry's ANSI calls give them back (an odd-length string gains a NUL on the way).
    std::map<std::string, std::optional<std::string>> written;
    for (const HostileValue& v : kValues) {
        WriteValue(key.Path(), v.name, v.type, v.bytes);
        written[v.name] = ReadValue(key.Path(), v.name);
    }
    // Written last, so once its warning has come every value above has been compared.
    WriteString(key.Path(), "~sentinel", "C:\\sentinel.exe");

    std::map<std::string, std::vector<std::string>> asked;  // name -> objects shown
    for (;;) {
        HWND dialog = WaitForWarning(kestrel);
        ASSERT_TRUE(dialog) << "no warning came";
        const Warning w = ReadWarning(dialog);
        asked[w.name].push_back(w.object);
        bool deny = false;
        for (const HostileValue& v : kValues) deny |= v.name == w.name && v.deny;
        ASSERT_TRUE(AnswerWarning(dialog, deny ? Answer::Deny : Answer::Allow));
        if (w.name == "~sentinel") break;
    }
    EXPECT_TRUE(testsupport::WaitUntil([&] { return VisibleWarningCount(kestrel) == 0; }));
    EXPECT_TRUE(kestrel.Running());

    for (const HostileValue& v : kValues) {
        SCOPED_TRACE(v.name);
        if (v.shown) EXPECT_EQ(asked[v.name], std::vector<std::string>{*v.shown});
        else EXPECT_EQ(asked.count(v.name), 0u);
        const std::optional<std::string> stored = ReadValue(key.Path(), v.name);
        if (v.deny) EXPECT_FALSE(stored);
        else EXPECT_EQ(stored, written[v.name]);
    }
    EXPECT_EQ(asked.size(), 1 + static_cast<size_t>(std::count_if(std::begin(kValues), std::end(kValues),
                                                                   [](const HostileValue& v) { return v.shown; })));
    EXPECT_EQ(ReadValue(key.Path(), "ready"), std::string("C:\\ready.exe") + '\0');
}

}  // namespace
