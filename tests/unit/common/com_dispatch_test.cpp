#include "common/com_dispatch.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

TEST(Variant, TextsAndBytesRoundTrip) {
    ComScope com;
    Variant text(std::string("播放列表 ab"));
    EXPECT_EQ(text.get()->vt, VT_BSTR);
    EXPECT_EQ(text.ToWide(), L"播放列表 ab");
    EXPECT_EQ(text.ToText(), "播放列表 ab");
    Bytes raw = {0, 1, 0xFF, 0};
    Variant bytes(raw);
    EXPECT_EQ(bytes.get()->vt, VT_ARRAY | VT_UI1);
    EXPECT_EQ(bytes.ToBytes(), raw);
    Variant copy = bytes;
    EXPECT_EQ(copy.ToBytes(), raw);
    EXPECT_TRUE(Variant(Bytes()).ToBytes().empty());
    EXPECT_EQ(Variant(int32_t(42)).ToText(), "42");
    EXPECT_EQ(Variant(std::string("17")).ToInt(), 17);
    EXPECT_EQ(Variant(std::string("x")).ToInt(), 0);
    EXPECT_TRUE(Variant().empty());
    EXPECT_EQ(Variant().ToText(), "");
}

TEST(Dispatch, MembersByName) {
    ComScope com;
    EXPECT_FALSE(Dispatch::Create(L"Quavio.NoSuchObject"));
    Dispatch re = Dispatch::Create(L"VBScript.RegExp");
    ASSERT_TRUE(re);
    EXPECT_TRUE(re.Put(L"Pattern", Variant("歌(\\d)")));
    EXPECT_EQ(re.Get(L"Pattern").ToText(), "歌(\\d)");
    Variant out;
    ASSERT_TRUE(re.Call(L"Replace", {Variant("歌1 歌2"), Variant("#")}, &out));
    EXPECT_EQ(out.ToText(), "# 歌2");
    EXPECT_FALSE(re.Call(L"NoSuchMethod"));
    EXPECT_NE(re.last_error(), S_OK);
    Dispatch none;
    EXPECT_FALSE(none.Get(L"Pattern", &out));
    EXPECT_TRUE(none.Get(L"Pattern").empty());
}

}  // namespace
}  // namespace quavio
