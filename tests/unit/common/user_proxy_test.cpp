// The user's proxy from the prefix's Internet Settings: a loopback fake
// standing in as the proxy receives the request for a host that does not
// exist, in the absolute form only a proxy is sent.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/http_api.h"
#include "common/winhttp_session.h"
#include "http_test_util.h"

namespace quavio {
namespace {

constexpr wchar_t kSettings[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr wchar_t kConnections[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";

void AppendText(std::string* blob, const std::string& text) {
    const DWORD n = static_cast<DWORD>(text.size());
    blob->append(reinterpret_cast<const char*>(&n), 4);
    blob->append(text);
}

// Internet Settings as the control panel writes them: the flat values and
// the connection blob (version 0x46, counter, flags; then proxy, bypass and
// script address, each length-prefixed).
void SetUserProxy(const std::string& proxy, const std::string& bypass) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettings, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD on = 1;
    RegSetValueExW(key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<BYTE*>(&on), sizeof on);
    std::wstring wide_proxy(proxy.begin(), proxy.end()), wide_bypass(bypass.begin(), bypass.end());
    RegSetValueExW(key, L"ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(wide_proxy.c_str()),
                   DWORD((wide_proxy.size() + 1) * 2));
    RegSetValueExW(key, L"ProxyOverride", 0, REG_SZ, reinterpret_cast<const BYTE*>(wide_bypass.c_str()),
                   DWORD((wide_bypass.size() + 1) * 2));
    RegCloseKey(key);

    std::string blob;
    const DWORD header[3] = {0x46, 1, 0x2 | 0x1};  // a proxy, direct for the bypass list
    blob.append(reinterpret_cast<const char*>(header), sizeof header);
    AppendText(&blob, proxy);
    AppendText(&blob, bypass);
    AppendText(&blob, "");
    blob.append(32, '\0');
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"DefaultConnectionSettings", 0, REG_BINARY, reinterpret_cast<const BYTE*>(blob.data()),
                   DWORD(blob.size()));
    RegCloseKey(key);
}

void ClearUserProxy() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        for (const wchar_t* name : {L"ProxyEnable", L"ProxyServer", L"ProxyOverride"}) RegDeleteValueW(key, name);
        RegCloseKey(key);
    }
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kConnections, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, L"DefaultConnectionSettings");
        RegCloseKey(key);
    }
}

class UserProxy : public ::testing::Test {
protected:
    void SetUp() override {
        proxy_ = "127.0.0.1:" + std::to_string(fake::Port());
        SetUserProxy(proxy_, "<local>");
    }
    void TearDown() override { ClearUserProxy(); }
    std::string proxy_;
};

TEST_F(UserProxy, SettingsAreReadAsTheUserHasThem) {
    UserProxySettings user;
    ASSERT_TRUE(ReadUserProxySettings(&user));
    EXPECT_EQ(std::string(user.proxy.begin(), user.proxy.end()), proxy_);
    // The COM request object is told the same proxy for an address.
    std::wstring proxy, bypass;
    ASSERT_TRUE(UserProxyForUrl(L"http://songs.quavio.invalid/a.mp3", &proxy, &bypass));
    EXPECT_EQ(std::string(proxy.begin(), proxy.end()), proxy_);
}

TEST_F(UserProxy, FlatRequestsGoThroughTheUsersProxy) {
    UserSession session(nullptr, L"");
    EXPECT_EQ(session.plan().route, ProxyRoute::kNamed);
    HttpApiReply r;
    HttpRequestApi("http://songs.quavio.invalid/echo?via=proxy", HttpApiOptions(), &r);
    EXPECT_EQ(r.status, "200 OK");
    const std::string wire = fake::LastRequest("/echo");
    // The absolute form (Wine names the default port too).
    const std::string line = wire.substr(0, wire.find("\r\n"));
    EXPECT_TRUE(line == "GET http://songs.quavio.invalid/echo?via=proxy HTTP/1.1" ||
                line == "GET http://songs.quavio.invalid:80/echo?via=proxy HTTP/1.1")
        << line;
}

TEST(UserProxyNone, WithoutSettingsRequestsGoDirect) {
    ClearUserProxy();
    HttpApiReply r;
    HttpRequestApi(fake::Url("/echo?direct=1"), HttpApiOptions(), &r);
    EXPECT_EQ(r.status, "200 OK");
    const std::string wire = fake::LastRequest("/echo");
    EXPECT_EQ(wire.substr(0, wire.find("\r\n")), "GET /echo?direct=1 HTTP/1.1");
}

}  // namespace
}  // namespace quavio
