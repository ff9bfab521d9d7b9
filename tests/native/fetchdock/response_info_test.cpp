#include "modules/fetchdock/core/response_info.h"

#include <gtest/gtest.h>

namespace quavio::fetchdock {
namespace {

TEST(ResponseInfo, StatusCodes) {
    struct Case {
        const char* headers;
        int code;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\n", 200},
        {"HTTP/1.1 206 Partial Content\r\n\r\n", 206},
        {"HTTP/1.0 404\r\n", 404},
        {"HTTP/1.1 416", 416},
        {"HTTP/1.1 20 OK\r\n", 0},
        {"HTTP/1.1 2000 OK\r\n", 0},
        {"HTTP/1.1 abc OK\r\n", 0},
        {"ICY 200 OK\r\n", 0},
        {"", 0},
        {"HTTP/1.1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusCodeOf(c.headers), c.code) << c.headers;
}

TEST(ResponseInfo, ContentLength) {
    EXPECT_EQ(ContentLengthOf("HTTP/1.1 200 OK\r\ncontent-length:  500 \r\n\r\n"), 500);
    EXPECT_EQ(ContentLengthOf("HTTP/1.1 200 OK\r\nX-Content-Length: 5\r\n"), std::nullopt);
    EXPECT_EQ(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n"), std::nullopt);
    EXPECT_EQ(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length: 12a\r\n"), std::nullopt);
    EXPECT_EQ(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n"), std::nullopt);
    EXPECT_EQ(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length:\r\n"), std::nullopt);
    // The status line is not a header.
    EXPECT_EQ(ContentLengthOf("Content-Length: 5\r\n"), std::nullopt);
}

TEST(ResponseInfo, ContentRange) {
    struct Case {
        const char* value;
        bool present;
        bool satisfied;
        int64_t first, last, total;
    } cases[] = {
        {"bytes 100-499/500", true, true, 100, 499, 500},
        {"bytes 0-0/1", true, true, 0, 0, 1},
        {"BYTES 5-9/*", true, true, 5, 9, -1},
        {"bytes */500", true, false, 0, 0, 500},
        {"bytes 100-999/1000", true, true, 100, 999, 1000},
        {"bytes 5-2/10", false, false, 0, 0, 0},
        {"bytes 0-10/5", false, false, 0, 0, 0},
        {"bytes 5-10/10", false, false, 0, 0, 0},
        {"bytes abc-def/xyz", false, false, 0, 0, 0},
        {"bytes 99999999999999999999-1/2", false, false, 0, 0, 0},
        {"bytes -5-10/20", false, false, 0, 0, 0},
        {"bytes 0-10", false, false, 0, 0, 0},
        {"bytes */*", false, false, 0, 0, 0},
        {"items 0-1/2", false, false, 0, 0, 0},
        {"", false, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::string headers = std::string("HTTP/1.1 206 Partial Content\r\nContent-Range: ") + c.value + "\r\n\r\n";
        auto range = ContentRangeOf(headers);
        ASSERT_EQ(range.has_value(), c.present) << c.value;
        if (!range) continue;
        EXPECT_EQ(range->satisfied, c.satisfied) << c.value;
        EXPECT_EQ(range->total, c.total) << c.value;
        if (c.satisfied) {
            EXPECT_EQ(range->first, c.first) << c.value;
            EXPECT_EQ(range->last, c.last) << c.value;
        }
    }
    EXPECT_FALSE(ContentRangeOf("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n").has_value());
}

}  // namespace
}  // namespace quavio::fetchdock

namespace quavio::fetchdock {
namespace {

TEST(ResponseInfo, Charset) {
    struct Case {
        const char* text;
        const char* charset;
    } cases[] = {
        {"Content-Type: text/html; charset=UTF-8\r\n", "utf-8"},
        {"Content-Type: text/html; Charset=\"gb2312\"\r\n", "gb2312"},
        {"<meta charset='utf-8'>", "utf-8"},
        {"<meta http-equiv=Content-Type content=\"text/html;charset=gbk\">", "gbk"},
        {"charset=", ""},
        {"charset=;; charset=big5", "big5"},
        {"Content-Type: text/plain\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CharsetOf(c.text), c.charset) << c.text;
}

}  // namespace
}  // namespace quavio::fetchdock
