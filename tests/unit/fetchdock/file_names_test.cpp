// A download with a Chinese name into a Chinese-named folder lands under
// exactly that name, whatever the system code page (ctest runs this under
// 936 and under 1252). Names are checked through the W calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "common/text_convert.h"
#include "modules/fetchdock/download_worker.h"
#include "tests/fakes/http/fake_http_client.h"

namespace quavio::fetchdock {
namespace {

std::wstring TempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
}

std::string ReadWide(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(4096, '\0');
    DWORD got = 0;
    ReadFile(f, &bytes[0], DWORD(bytes.size()), &got, nullptr);
    CloseHandle(f);
    bytes.resize(got);
    return bytes;
}

TEST(DownloadNames, ChineseNamesInAChineseFolderUnderAnyCodePage) {
    char expected[16] = {};
    if (GetEnvironmentVariableA("QUAVIO_EXPECT_ACP", expected, sizeof expected))
        ASSERT_EQ(GetACP(), static_cast<UINT>(atoi(expected)));
    const std::wstring folder = TempFolder(L"下载 测试 ");
    WinHttpSession session;
    CookieJar jar;
    WinHttpClient client(session, jar);
    ASSERT_TRUE(client.Init());
    struct Case {
        std::wstring name;
    } cases[] = {
        {L"周杰伦 - 晴天.mp3"},
        {L"乗歌.mp3"},  // 乗 is 81 5C in GBK: its trail byte is no backslash
    };
    for (const Case& c : cases) {
        DownloadRequest r;
        r.url = fake::Url("/whole");
        r.folder = WideToGbk(folder);  // created by the download
        r.file_name = WideToGbk(c.name);
        ASSERT_EQ(RunDownload(client, r), DownloadResult::kComplete);
        const std::wstring path = folder + L"\\" + c.name;
        EXPECT_EQ(ReadWide(path).size(), 500u);
        DeleteFileW(path.c_str());
    }
    EXPECT_TRUE(RemoveDirectoryW(folder.c_str())) << "nothing else was left in the folder";
}

}  // namespace
}  // namespace quavio::fetchdock
