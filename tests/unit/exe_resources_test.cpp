// What the built Kestrel.exe carries, read from the file itself: version
// information, manifest, icon and the three pictures.
#include "e2e/driver/kestrel_process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Reads the exe's whole version block; an empty vector means it has none or reading failed.
std::vector<BYTE> VersionInfo() {
    const std::string exe = e2e::KestrelExePath();
    DWORD ignored = 0;
    std::vector<BYTE> data(GetFileVersionInfoSizeA(exe.c_str(), &ignored));
    if (data.empty() || !GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(data.size()), data.data())) data.clear();
    return data;
}

TEST(ExeVersion, IsRussian1251With1100) {
    std::vector<BYTE> info = VersionInfo();
    ASSERT_FALSE(info.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &size));
    // Exactly one translation of two WORDs: language 0x0419 and code page 1251.
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(translation[0], 0x0419);
    EXPECT_EQ(translation[1], 1251);

    struct Field {
        const char* name;
        const char* value;  // nullptr: any text but an empty one
    };
    const Field fields[] = {
        {"ProductName", "Ozmi Kestrel"}, {"FileVersion", "1.1.0.0"},  {"ProductVersion", "1.1.0.0"},
        {"Comments", nullptr},           {"CompanyName", ""},         {"FileDescription", ""},
        {"InternalName", ""},            {"LegalCopyright", ""},      {"LegalTrademarks", ""},
        {"OriginalFilename", ""},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        char* text = nullptr;
        // The StringFileInfo block is named by that translation in hex: 0419 and 04E3, which is
        // 1251.
        const std::string path = std::string("\\StringFileInfo\\041904E3\\") + f.name;
        const bool found = VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&text), &size);
        // A missing value counts as empty, so the empty-string fields pass whether the entry is
        // absent or blank.
        const std::string value = found && text ? text : "";
        if (f.value) EXPECT_EQ(value, f.value);
        else EXPECT_FALSE(value.empty());
    }
}

// The exe loaded as data only: its resources, none of its code.
class ExeResources : public ::testing::Test {
protected:
    // Loaded as a data file and image resource, so FindResourceA works on it without running its
    // code; a failed load fails the test here in SetUp.
    void SetUp() override {
        module_ = LoadLibraryExA(e2e::KestrelExePath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_TRUE(module_);
    }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }
    // Copies a resource's bytes; any failed step gives an empty string, which the tests treat as
    // missing.
    std::string Resource(LPCSTR name, LPCSTR type) const {
        HRSRC found = FindResourceA(module_, name, type);
        HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
        const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        return data ? std::string(data, SizeofResource(module_, found)) : std::string();
    }
    HMODULE module_ = nullptr;
};

TEST_F(ExeResources, ManifestAsksForCommonControls6AndDpiAwareness) {
    const std::string manifest = Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    ASSERT_FALSE(manifest.empty());
    const size_t dependency = manifest.find("name=\"Microsoft.Windows.Common-Controls\"");
    ASSERT_NE(dependency, std::string::npos);
    // The search is narrowed to the assemblyIdentity element holding the common controls name,
    // from its opening tag backwards to its closing /> forwards, so a version of another identity
    // in the manifest cannot satisfy the check.
    const size_t identityEnd = manifest.find("/>", dependency);
    const size_t identityStart = manifest.rfind("<assemblyIdentity", dependency);
    const std::string identity = manifest.substr(identityStart, identityEnd - identityStart);
    EXPECT_NE(identity.find("version=\"6.0.0.0\""), std::string::npos) << identity;
    EXPECT_NE(manifest.find("<dependentAssembly>"), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
}

TEST_F(ExeResources, IconIsOne32x32ImageOf32Bits) {
#pragma pack(push, 2)
    // An icon-group entry as stored in the resource, packed to 2 bytes so its size is 14, not
    // padded to 16.
    struct GroupIconEntry {
        BYTE width, height, colors, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    const std::string group = Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    // The group header is 6 bytes with the entry count at offset 4, and the first entry follows at
    // offset 6.
    ASSERT_GE(group.size(), 6 + sizeof(GroupIconEntry));
    WORD count = 0;
    memcpy(&count, group.data() + 4, sizeof count);
    EXPECT_EQ(count, 1);
    GroupIconEntry entry{};
    memcpy(&entry, group.data() + 6, sizeof entry);
    EXPECT_EQ(entry.width, 32);
    EXPECT_EQ(entry.height, 32);
    EXPECT_EQ(entry.bitCount, 32);
}

TEST_F(ExeResources, PicturesArePngsOfTheirSizeAndColourType) {
    struct PictureCase {
        const char* name;
        std::uint32_t width, height;
        int colourType;
    };
    const PictureCase cases[] = {{"BANNER", 76, 283, 2}, {"WARNING", 48, 48, 6}, {"LOGO", 313, 52, 2}};
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = Resource(c.name, MAKEINTRESOURCEA(10));  // RT_RCDATA
        // 33 bytes is the 8-byte signature plus the first chunk's 4-byte length, 4-byte type, 13
        // data bytes and 4-byte CRC.
        ASSERT_GE(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        // PNG stores numbers big-endian; width is at offset 16 and height at 20, inside the IHDR
        // data.
        auto bigEndian = [&](size_t at) {
            return (std::uint32_t(std::uint8_t(png[at])) << 24) | (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
                   (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
        };
        EXPECT_EQ(bigEndian(16), c.width);
        EXPECT_EQ(bigEndian(20), c.height);
        EXPECT_EQ(png[24], 8);  // bits per sample
        // Colour type 2 is truecolour without alpha and 6 is truecolour with alpha.
        EXPECT_EQ(png[25], c.colourType);
    }
}

}  // namespace
