#include "common/tracker.h"

#include <gtest/gtest.h>

#include "common/config.h"
#include "common/config_keys.h"
#include "common/md5.h"
#include "http_test_util.h"

namespace quavio {
namespace {

using fake::LastRequest;
using fake::Url;
using test::Has;

const char* const kHash = "0123456789ABCDEF0123456789abcdef";

TrackerSettings At(const char* prefix) { return TrackerSettings{Url(prefix), "testsal"}; }

TEST(ResolveSongHash, SignsTheRequestAndReadsTheReply) {
    std::string name;
    EXPECT_EQ(ResolveSongHash(kHash, &name, At("/t1")), "http://x/y.mp3");
    EXPECT_EQ(name, "你好.mp3");
    std::string key = Md5HexOfText(std::string(kHash) + "testsal");
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_of("ABCDEF"), std::string::npos);
    std::string wire = LastRequest("/t1/i/");
    EXPECT_EQ(wire.substr(0, wire.find("\r\n")),
              "GET /t1/i/?key=" + key + "&cmd=4&acceptMp3=1&pid=1&hash=" + kHash + " HTTP/1.1");
    EXPECT_TRUE(Has(wire, "\r\nUser-Agent: Mozilla/5.0 (compatible; MSIE 9.0;"));
}

TEST(ResolveSongHash, RepliesThatGiveNoAddress) {
    std::string name;
    EXPECT_EQ(ResolveSongHash(kHash, &name, At("/t2")), "");  // url is the last field
    EXPECT_EQ(name, "a.mp3");
    EXPECT_EQ(ResolveSongHash(kHash, &name, At("/t3")), "");  // not a web address
    TrackerSettings wrong_salt = At("/t1");
    wrong_salt.salt = "other";
    EXPECT_EQ(ResolveSongHash(kHash, &name, wrong_salt), "");
    EXPECT_EQ(name, ".");
    EXPECT_EQ(ResolveSongHash(kHash, &name, TrackerSettings{"http://127.0.0.1:" + std::to_string(fake::ClosedPort()), "s"}),
              "");
    EXPECT_EQ(name, ".");
}

TEST(ResolveSongHash, TheHashIsEncodedIntoTheQuery) {
    std::string name;
    ResolveSongHash("a&b=c 你", &name, At("/t1"));
    std::string wire = LastRequest("/t1/i/");
    EXPECT_TRUE(Has(wire.substr(0, wire.find("\r\n")), "&hash=a%26b%3Dc%20%E4%BD%A0 HTTP/1.1"));
}

TEST(ResolveSongHash, SettingsComeFromTheConfigFile) {
    int before = fake::RequestCount("/t1/i/");
    WriteConfigText(cfg::kServices, cfg::kTrackerUrl, "");
    std::string name = "old";
    EXPECT_EQ(ResolveSongHash(kHash, &name), "");
    EXPECT_EQ(fake::RequestCount("/t1/i/"), before);  // an empty address asks nobody

    EXPECT_EQ(TrackerSettingsFromConfig().salt, kTrackerSaltDefault);
    WriteConfigText(cfg::kServices, cfg::kTrackerUrl, Url("/t1"));
    WriteConfigText(cfg::kServices, cfg::kTrackerKey, "testsal");
    EXPECT_EQ(ResolveSongHash(kHash, &name), "http://x/y.mp3");
    EXPECT_EQ(fake::RequestCount("/t1/i/"), before + 1);
    Config().DeleteKey(cfg::kServices, cfg::kTrackerUrl);
    Config().DeleteKey(cfg::kServices, cfg::kTrackerKey);
}

}  // namespace
}  // namespace quavio
