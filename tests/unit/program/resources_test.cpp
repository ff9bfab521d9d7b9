// The built Quavio.exe carries its icon, version information and manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "program/version.h"

namespace {

// Checks the resources of the finished Quavio.exe, found through QUAVIO_DIST_DIR or else in the
// current folder. The fixture maps the file as data for the icon and manifest tests, which read
// raw bytes through Resource. The version test goes by the path instead, through the version
// functions, and compares with kProgramVersion.
std::wstring ProgramPath() {
    const char* dist = getenv("QUAVIO_DIST_DIR");
    std::string path = std::string(dist ? dist : ".") + "/Quavio.exe";
    return std::wstring(path.begin(), path.end());
}

class ExeResources : public ::testing::Test {
protected:
    void SetUp() override {
        // Mapped as data only: no code of the program runs and its imports are not resolved, yet
        // the resource functions accept the handle.
        exe_ = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(exe_, nullptr) << GetLastError();
    }
    void TearDown() override { FreeLibrary(exe_); }

    // Returns a copy of the resource's bytes, or an empty string when it isn't found, so callers
    // check the size first. The locked memory belongs to the module and needs no release.
    std::string Resource(LPCWSTR type, LPCWSTR name) {
        HRSRC found = FindResourceW(exe_, name, type);
        if (!found) return std::string();
        HGLOBAL data = LoadResource(exe_, found);
        return std::string(static_cast<const char*>(LockResource(data)), SizeofResource(exe_, found));
    }

    HMODULE exe_ = nullptr;
};

#pragma pack(push, 2)
// One entry as it lies in the file, 14 bytes: four single bytes, two words, a double word and a
// word. Without the two-byte packing the compiler would round it up to 16, and every entry after
// the first would be read from the wrong place.
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ExeResources, IconOneHoldsEverySizeFrom16To256) {
    std::string group = Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6u);
    // The header takes 6 bytes with the count in its last two, so nine entries make 6 + 9 * 14 =
    // 132 bytes.
    const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
    ASSERT_EQ(group.size(), 6 + count * sizeof(GroupEntry));
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const GroupEntry*>(group.data() + 6 + i * sizeof(GroupEntry));
        // The width is a single byte and can't hold 256, which is stored as 0.
        sizes.push_back(e->width == 0 ? 256 : e->width);
        EXPECT_EQ(e->bits, 32);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 128, 256}));
    // The system picks each size out of the group, as Explorer and the tray do.
    for (int size : {16, 32, 48, 256}) {
        // LoadImageW may stretch a neighbouring size to the one asked for, so the proof that each
        // size is present is the list above; this shows that the images load.
        HICON icon = static_cast<HICON>(LoadImageW(exe_, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm{};
        GetObjectW(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, size);
        // GetIconInfo hands out new bitmaps that the caller must delete apart from the icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST_F(ExeResources, ManifestRunsAsInvokerOnWindows7To11WithCommonControls6) {
    std::string manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    for (const char* want : {"level=\"asInvoker\"", "uiAccess=\"false\"",
                             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",   // 7
                             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",   // 8
                             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",   // 8.1
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",   // 10 and 11
                             "Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\""})
        EXPECT_NE(manifest.find(want), std::string::npos) << want;
    // The fixed-pixel layout is scaled by the system as a whole.
    EXPECT_EQ(manifest.find("dpiAware"), std::string::npos);
    EXPECT_EQ(manifest.find("dpiAwareness"), std::string::npos);
}

TEST_F(ExeResources, VersionInformationIsTheBuildsVersion) {
    const std::wstring path = ProgramPath();
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    // The pointer returned leads into block, as do the texts queried below, so block must stay
    // alive and unchanged until the last comparison.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
    const std::string version = quavio::kProgramVersion;  // "major.minor"
    // atoi stops at the first character that is no digit: "1.20" gives major 1 and, read from
    // behind the dot, minor 20.
    const int major = atoi(version.c_str()), minor = atoi(version.c_str() + version.find('.') + 1);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), major);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), minor);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    wchar_t* text = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080404b0\\ProductVersion",
                               reinterpret_cast<void**>(&text), &len));
    EXPECT_EQ(std::wstring(text), std::wstring(version.begin(), version.end()) + L".0.0");
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080404b0\\FileDescription",
                               reinterpret_cast<void**>(&text), &len));
    EXPECT_EQ(std::wstring(text), L"Quavio 音乐播放器");
}

}  // namespace
