#include "common/int_text.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

TEST(TextToInt, ReadsSettingsTextLikeTheStore) {
    struct Case {
        const char* text;
        int32_t want;
    } cases[] = {
        {"255", 255},        {"-12", -12},       {"+7", 7},
        {"abc", 0},          {"", 0},            {"  42", 42},
        {"12abc", 12},       {"3.7", 3},         {"-", 0},
        {"65280", 65280},    {"2147483647", 2147483647},
        {"99999999999", 2147483647},            {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.want) << '"' << c.text << '"';
}

TEST(TextToInt, RoundTripsEveryWrittenValue) {
    for (int32_t v : {0, 1, -1, 255, 16711824, INT32_MAX, INT32_MIN})
        EXPECT_EQ(TextToInt(IntToText(v)), v);
}

}  // namespace
}  // namespace quavio
