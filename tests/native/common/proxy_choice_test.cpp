#include "common/proxy_choice.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

TEST(ChooseProxy, EachConfiguration) {
    const UserProxySettings none;
    UserProxySettings fixed;
    fixed.proxy = L"proxy.lan:8080";
    fixed.bypass = L"<local>";
    UserProxySettings detect;
    detect.auto_detect = true;
    UserProxySettings script;
    script.auto_config_url = L"http://wpad.lan/proxy.pac";
    script.proxy = L"fallback:3128";
    script.bypass = L"*.lan";
    UserProxySettings bypass_only;
    bypass_only.bypass = L"<local>";

    struct Case {
        const char* name;
        std::wstring configured;
        bool automatic;
        const UserProxySettings* user;
        ProxyRoute route;
        std::wstring proxy, bypass;
        bool auto_detect;
        std::wstring script;
    } cases[] = {
        {"named by the caller wins", L"127.0.0.1:9", true, &fixed, ProxyRoute::kNamed, L"127.0.0.1:9", L"", false, L""},
        {"Windows finds a detected proxy itself", L"", true, &detect, ProxyRoute::kAutomatic, L"", L"", false, L""},
        {"Windows finds a script's proxy itself", L"", true, &script, ProxyRoute::kAutomatic, L"", L"", false, L""},
        {"Windows' automatic mode without settings", L"", true, &none, ProxyRoute::kAutomatic, L"", L"", false, L""},
        {"a fixed proxy is taken as it is", L"", true, &fixed, ProxyRoute::kNamed, L"proxy.lan:8080", L"<local>",
         false, L""},
        {"no settings", L"", false, &none, ProxyRoute::kDirect, L"", L"", false, L""},
        {"settings unreadable", L"", false, nullptr, ProxyRoute::kDirect, L"", L"", false, L""},
        {"fixed proxy with bypass", L"", false, &fixed, ProxyRoute::kNamed, L"proxy.lan:8080", L"<local>", false, L""},
        {"automatic detection", L"", false, &detect, ProxyRoute::kLookup, L"", L"", true, L""},
        {"script, fixed proxy as fallback", L"", false, &script, ProxyRoute::kLookup, L"fallback:3128", L"*.lan", false,
         L"http://wpad.lan/proxy.pac"},
        {"a bypass list alone is no proxy", L"", false, &bypass_only, ProxyRoute::kDirect, L"", L"", false, L""},
    };
    for (const Case& c : cases) {
        ProxyPlan plan = ChooseProxy(c.configured, c.automatic, c.user);
        EXPECT_EQ(plan.route, c.route) << c.name;
        EXPECT_EQ(plan.proxy, c.proxy) << c.name;
        EXPECT_EQ(plan.bypass, c.bypass) << c.name;
        EXPECT_EQ(plan.auto_detect, c.auto_detect) << c.name;
        EXPECT_EQ(plan.auto_config_url, c.script) << c.name;
    }
}

}  // namespace
}  // namespace quavio

#include "common/secure_protocols.h"

namespace quavio {
namespace {

TEST(SecureProtocolChoices, AlwaysOfferTls12AndNeverDropTls13) {
    struct Case {
        std::optional<uint32_t> now;
        std::vector<uint32_t> want;
    } cases[] = {
        {std::nullopt, {kTls10 | kTls11 | kTls12 | kTls13, kTls10 | kTls11 | kTls12}},
        {0u, {kTls10 | kTls11 | kTls12 | kTls13, kTls10 | kTls11 | kTls12}},
        {kTls10, {kTls10 | kTls12, kTls10 | kTls11 | kTls12 | kTls13, kTls10 | kTls11 | kTls12}},
        {kTls12 | kTls13, {kTls12 | kTls13, kTls10 | kTls11 | kTls12 | kTls13, kTls10 | kTls11 | kTls12}},
    };
    for (const Case& c : cases) {
        const auto got = SecureProtocolChoices(c.now);
        EXPECT_EQ(got, c.want);
        EXPECT_TRUE(got.front() & kTls12);
    }
}

}  // namespace
}  // namespace quavio
