// The suggestion service's request and reply, the popup rows and the
// selection moves.
#include <gtest/gtest.h>

#include "modules/search/quickseek/core/suggestions.h"

namespace quavio::search {
namespace {

std::string Reply(int songs, int mvs, int albums) {
    std::string r = "{\"status\":1,\"data\":[";
    std::string sep;
    auto add = [&](const std::string& label, const std::string& hint, const std::string& tail) {
        r += sep + "{\"LableName\":\"" + label + "\",\"RecordDatas\":[";
        (void)hint;
        r += tail + "]}";
        sep = ",";
    };
    std::string s, m, a;
    for (int i = 1; i <= songs; ++i)
        s += (i > 1 ? "," : "") + std::string("{\"HintInfo\":\"歌") + std::to_string(i) + "\",\"Hot\":" +
             std::to_string(i * 100) + "}";
    for (int i = 1; i <= mvs; ++i)
        m += (i > 1 ? "," : "") + std::string("{\"HintInfo\":\"MV") + std::to_string(i) + "\",\"MvCount\":" +
             std::to_string(i) + "}";
    for (int i = 1; i <= albums; ++i)
        a += (i > 1 ? "," : "") + std::string("{\"HintInfo\":\"专") + std::to_string(i) + "\",\"AlbumId\":" +
             std::to_string(i) + " }";
    add("", "", s);
    add("MV", "", m);
    add("专辑", "", a);
    return r + "]}";
}

TEST(Suggestions, ParsesHintsAndCounts) {
    auto m = ParseSuggestions(Reply(5, 2, 2));
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[0].text, "歌1");
    EXPECT_EQ(m[0].count, "100");
    EXPECT_EQ(m[5].text, "MV1");
    EXPECT_EQ(m[8].text, "专2");
    EXPECT_EQ(m[8].count, "2");

    auto odd = ParseSuggestions(
        "{\"hintinfo\":\"a\",\"x_1\":}{\"HintInfo\":\"q\\\"uote\",\"n\":7}{\"HintInfo\":\"bad\",\"n\":\"7\"}"
        "{\"HintInfo\":\"neg\",\"-\":1}{\"HintInfo\":\"\x95\\\",\"n\":3}");
    ASSERT_EQ(odd.size(), 4u);
    EXPECT_EQ(odd[0].text, "a");
    EXPECT_EQ(odd[0].count, "");
    EXPECT_EQ(odd[1].text, "q\\\"uote");
    EXPECT_EQ(odd[1].count, "7");
    EXPECT_EQ(odd[2].text, "bad");  // "\"7\"" is no number: the count is empty
    EXPECT_EQ(odd[2].count, "");
    EXPECT_EQ(odd[3].text, "\x95\\");  // the trail byte 0x5C escapes nothing
    EXPECT_EQ(odd[3].count, "3");
    for (const char* junk : {"", "{", "{\"HintInfo\":\"", "<html>", "{\"HintInfo\":\"x\"}"})
        EXPECT_TRUE(ParseSuggestions(junk).empty()) << junk;
}

TEST(Suggestions, RowsGroupsAndHeights) {
    struct Case {
        int matches, rows, height;
    } cases[] = {{1, 1, 25}, {3, 3, 75}, {5, 5, 125}, {6, 7, 175}, {7, 8, 200}, {8, 10, 250}, {9, 11, 275}};
    for (const auto& c : cases) {
        std::vector<Suggestion> m;
        for (int i = 1; i <= c.matches; ++i) m.push_back({"s" + std::to_string(i), std::to_string(i)});
        auto rows = BuildRows(m);
        EXPECT_EQ(int(rows.size()), c.rows) << c.matches;
        EXPECT_EQ(PopupHeight(m.size()), c.height) << c.matches;
    }
    std::vector<Suggestion> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back({"s" + std::to_string(i), std::to_string(i)});
    auto rows = BuildRows(nine);
    EXPECT_EQ(rows[0].text, "s1");
    EXPECT_EQ(rows[0].count, "1条");
    EXPECT_EQ(rows[4].count, "5条");
    EXPECT_EQ(rows[5].mark, "MV");
    EXPECT_EQ(rows[6].text, "s6");
    EXPECT_EQ(rows[6].count, "");
    EXPECT_EQ(rows[8].mark, "专辑");
    EXPECT_EQ(rows[10].text, "s9");
    for (int r : {0, 1, 2, 3, 4, 6, 7, 9, 10}) EXPECT_EQ(rows[size_t(r)].mark, "") << r;
}

TEST(Suggestions, SelectionStepsOverGroupRowsAndStaysInside) {
    std::vector<Suggestion> nine(9, Suggestion{"s", "1"});
    auto rows = BuildRows(nine);  // 11 rows, groups at 6 and 9
    struct Case {
        int from, key, to;
    } cases[] = {
        {0, kKeyDown, 1}, {1, kKeyUp, 1},    {5, kKeyDown, 7}, {7, kKeyUp, 5},  {8, kKeyDown, 10},
        {10, kKeyUp, 8},  {11, kKeyDown, 11}, {4, kKeyDown, 5}, {3, 0x41, 3},    {0, kKeyUp, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MoveSelection(rows, c.from, c.key), c.to) << c.from << " " << c.key;
    // A list that ends in a group row: Down from the row before it stays at the end.
    std::vector<SuggestRow> tail = {{"a", "", ""}, {"", "", "MV"}};
    EXPECT_EQ(MoveSelection(tail, 1, kKeyDown), 2);
    std::vector<SuggestRow> head = {{"", "", "MV"}, {"a", "", ""}};
    EXPECT_EQ(MoveSelection(head, 2, kKeyUp), 1);
    EXPECT_EQ(MoveSelection({}, 0, kKeyDown), 0);
}

TEST(Suggestions, ClientTimeIsTheSecondsCountFromEightOClock) {
    EXPECT_EQ(ClientTime({1970, 1, 1, 8, 0, 1, 5}), "1005");
    EXPECT_EQ(ClientTime({2024, 5, 6, 15, 4, 5, 7}), "1714979045");
    EXPECT_EQ(ClientTime({2001, 9, 9, 9, 46, 40, 999}), "1000000000");
    EXPECT_EQ(ClientTime({2286, 11, 21, 1, 46, 39, 0}), "9999999999");
}

TEST(Suggestions, RequestBodyHeadersAndAddress) {
    EXPECT_EQ(SuggestBody("{ID}", "KEY", "1714979045", u8"周 \"x\""),
              "{\"appid\":1001,\"clientver\":8090,\"mid\":\"{ID}\",\"key\":\"KEY\",\"clienttime\":1714979045,"
              "\"keyword\":\"%E5%91%A8%20%22x%22\",\"songcount\":5,\"mvcount\":2,\"albumcount\":2}");
    EXPECT_EQ(SuggestHeaders("127.0.0.1:80"),
              "Accept: */*\r\nUser-Agent: KuGou2012-8090-search_protocol\r\nhost: 127.0.0.1:80\r\n"
              "Content-Type: application/x-www-form-urlencoded");
    EXPECT_EQ(SuggestAddress("s.test"), "http://s.test/v1/word_recommend");
}

}  // namespace
}  // namespace quavio::search
