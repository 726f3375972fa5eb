// The shipped keys.ini on 64-bit Windows: a 64-bit Kestrel guards both the
// native Run key and the WOW6432Node twin that 32-bit installers write to.
#include "e2e/driver/kestrel_process.h"
#include "e2e/driver/warnings.h"
#include "support/wait.h"
#include "winkit/file_path.h"
#include "winkit/unique.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string ShippedKeysIni() {
    std::ifstream file(winkit::ExtractFilePath(e2e::KestrelExePath()) + "keys.ini", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// view: KEY_WOW64_64KEY writes as a 64-bit installer does, KEY_WOW64_32KEY lands where a 32-bit one's write is redirected.
bool WriteRun(REGSAM view, const std::string& name, const std::string& data) {
    winkit::UniqueHkey key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRun, 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    return RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
}

bool RunValueExists(REGSAM view, const std::string& name) {
    winkit::UniqueHkey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRun, 0, KEY_QUERY_VALUE | view, key.put()) != ERROR_SUCCESS) return false;
    return RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

struct ViewCase {
    REGSAM view;
    const char* name;
    const char* shownKey;
};

TEST(DefaultKeys, SixtyFourBitBuildAsksAboutNativeAndRedirectedRunValues) {
    if (sizeof(void*) == 4) GTEST_SKIP() << "the 32-bit build sees only the redirected view";
    e2e::KestrelProcess kestrel(ShippedKeysIni());
    ASSERT_TRUE(kestrel.WaitUntilGuarding());
    const ViewCase cases[] = {
        {KEY_WOW64_64KEY, "KestrelNative64", "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
        {KEY_WOW64_32KEY, "KestrelRedirected32",
         "HKEY_LOCAL_MACHINE\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run"},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated until asked: the monitor may still be registering when the first write lands.
        HWND dialog = nullptr;
        for (int attempt = 0; !dialog && attempt < 20; ++attempt) {
            ASSERT_TRUE(WriteRun(c.view, c.name, "C:\\Installer\\agent.exe /" + std::to_string(attempt)));
            dialog = e2e::WaitForWarning(kestrel, 1000);
        }
        ASSERT_TRUE(dialog);
        const e2e::Warning seen = e2e::ReadWarning(dialog);
        EXPECT_EQ(seen.address, c.shownKey);
        EXPECT_EQ(seen.name, c.name);
        ASSERT_TRUE(e2e::AnswerWarning(dialog, e2e::Answer::Deny));
        EXPECT_TRUE(testsupport::WaitUntil([&] { return !RunValueExists(c.view, c.name); }));
    }
}

}  // namespace
