// The resources of stocura.exe read back from the built program: icon group
// 101, the version block, the manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "win32_test_support.h"

namespace {

// stocura.exe is looked for inside the folder that ProgramFolder() reports.
std::wstring ProgramPath() { return stocura::win32_test::ProgramFolder() + L"\\stocura.exe"; }

TEST(ProgramResources, IconGroupAndManifest) {
    // Loaded as a data file and image resource, so the program's resources can be read without
    // running any of its code.
    HMODULE program =
        LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    // The icon group is looked up by the numeric id 101, not by a name.
    HRSRC icons = FindResourceW(program, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    ASSERT_NE(icons, nullptr);
    // The group directory: reserved, type 1 (icon), then the image count.
    const auto* group = static_cast<const WORD*>(LockResource(LoadResource(program, icons)));
    ASSERT_NE(group, nullptr);
    // Index 1 is the resource type field and index 2 the image count, so the group must say icon
    // and hold at least one image.
    EXPECT_EQ(group[1], 1);
    EXPECT_GE(group[2], 1);

    HRSRC manifestResource = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifestResource, nullptr);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(program, manifestResource)));
    // The manifest resource carries no terminator, so its length comes from SizeofResource.
    const std::string manifest(bytes, SizeofResource(program, manifestResource));
    // Plain substring checks: each attribute has to appear with exactly this spelling and quoting.
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("uiAccess=\"false\""), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);  // Windows 10
    FreeLibrary(program);
}

TEST(ProgramResources, VersionBlock) {
    const std::wstring path = ProgramPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root query "\" returns the fixed version structure rather than a string.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG puts its second argument in the high word, so MAKELONG(0, 1) is 0x00010000: major
    // 1, minor 0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(2, 1));  // .1.2
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(2, 1));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } texts[] = {
        {L"FileDescription", L"Stocura"},      {L"ProductName", L"Stocura"}, {L"InternalName", L"stocura"},
        {L"OriginalFilename", L"stocura.exe"}, {L"FileVersion", L"1.0.1+2"}, {L"ProductVersion", L"1.0.1+2"},
    };
    for (const auto& text : texts) {
        wchar_t* value = nullptr;
        // Strings are looked up in this one language and code-page block only; text stored under
        // another block fails the ASSERT.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + text.name;
        ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
        EXPECT_EQ(std::wstring(value), text.value);
    }
}

}  // namespace
