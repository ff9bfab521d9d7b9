#include "modules/fetchdock/core/transfer_plan.h"

#include <gtest/gtest.h>

namespace quavio::fetchdock {
namespace {

TEST(TransferPlan, TargetPathStaysInItsFolder) {
    // GBK bytes: the native build keeps its literals UTF-8.
    const std::string music = "\xD2\xF4\xC0\xD6", song = "\xB8\xE8.mp3";
    EXPECT_EQ(TargetPath("C:\\" + music, song), "C:\\" + music + "\\" + song);
    EXPECT_EQ(TargetPath("C:\\" + music + "\\", song), "C:\\" + music + "\\" + song);
    EXPECT_EQ(TargetPath("C:\\d", "..\\..\\boot.ini"), "C:\\d\\.._.._boot.ini");
    EXPECT_EQ(TargetPath("C:\\d", "a/b:c?.mp3"), "C:\\d\\a_b_c_.mp3");
    EXPECT_EQ(TargetPath("C:\\d", ""), "C:\\d\\_");
    // A folder ending in a character whose trail byte is 0x5C gets its own backslash.
    EXPECT_EQ(TargetPath("C:\\\x81\x5C", "x"), "C:\\\x81\x5C\\x");
    EXPECT_EQ(FolderWithoutSlash("C:\\a\\b\\"), "C:\\a\\b");
    EXPECT_EQ(FolderWithoutSlash("C:\\"), "C:\\");
    EXPECT_EQ(FolderWithoutSlash("C:\\\x81\x5C"), "C:\\\x81\x5C");
}

TEST(TransferPlan, BufferSizes) {
    EXPECT_EQ(ClampBufferMb(1), 2);
    EXPECT_EQ(ClampBufferMb(300), 256);
    EXPECT_EQ(ClampBufferMb(32), 32);
    EXPECT_EQ(ClampBufferMb(0), 16);
    EXPECT_EQ(ClampBufferMb(-4), 16);
}

TEST(TransferPlan, AddressTests) {
    EXPECT_TRUE(StartsWithHttp("HTTP://X/y"));
    EXPECT_TRUE(StartsWithHttp("https://x"));
    EXPECT_TRUE(StartsWithHttp("httpfoo"));
    EXPECT_FALSE(StartsWithHttp("ftp://x"));
    EXPECT_FALSE(StartsWithHttp("C:\\a.mp3"));
    EXPECT_FALSE(StartsWithHttp("htt"));
    EXPECT_TRUE(IsWebAddress("HTTPS://h/"));
    EXPECT_TRUE(IsWebAddress("http://h"));
    EXPECT_FALSE(IsWebAddress("httpx://h"));
    EXPECT_FALSE(IsWebAddress("file:///c:/x"));
    EXPECT_EQ(RangeHeaderValue(100), "bytes=100-");
    EXPECT_EQ(RangeHeaderValue(0), "");
    EXPECT_EQ(RangeHeaderValue(-1), "");
}

TEST(TransferPlan, Responses) {
    struct Case {
        const char* name;
        int status;
        const char* headers;
        int64_t local;
        Verdict verdict;
        int64_t start, total;
    } cases[] = {
        {"whole with length", 200, "Content-Length: 500", 0, Verdict::kWrite, 0, 500},
        {"whole of unknown size", 200, "Transfer-Encoding: chunked", 0, Verdict::kWrite, 0, -1},
        {"empty file", 200, "Content-Length: 0", 0, Verdict::kWrite, 0, 0},
        {"resume where asked", 206, "Content-Range: bytes 100-499/500", 100, Verdict::kWrite, 100, 500},
        {"resume earlier than asked", 206, "Content-Range: bytes 50-499/500", 100, Verdict::kWrite, 50, 500},
        {"range past the local end", 206, "Content-Range: bytes 200-499/500", 100, Verdict::kRefetchWhole, 0, -1},
        {"206 without a range", 206, "Content-Length: 5", 100, Verdict::kRefetchWhole, 0, -1},
        {"206 unasked from the start", 206, "Content-Range: bytes 0-9/10", 0, Verdict::kWrite, 0, 10},
        {"206 unasked in the middle", 206, "Content-Range: bytes 5-9/10", 0, Verdict::kFail, 0, -1},
        {"already whole", 416, "Content-Range: bytes */500", 500, Verdict::kRefetchWhole, 0, -1},
        {"range ignored", 200, "Content-Length: 500", 100, Verdict::kRefetchWhole, 0, -1},
        {"error with a range", 404, "Content-Length: 9", 100, Verdict::kRefetchWhole, 0, -1},
        {"error", 404, "Content-Length: 9", 0, Verdict::kFail, 0, -1},
        {"server error", 500, "", 0, Verdict::kFail, 0, -1},
        {"unfollowed redirect", 302, "Location: /x", 0, Verdict::kFail, 0, -1},
        {"416 without a range", 416, "Content-Range: bytes */500", 0, Verdict::kFail, 0, -1},
        {"no status", 0, "", 0, Verdict::kFail, 0, -1},
        {"hostile length", 200, "Content-Length: -1", 0, Verdict::kWrite, 0, -1},
    };
    for (const auto& c : cases) {
        std::string headers = "HTTP/1.1 " + std::to_string(c.status) + " X\r\n" + c.headers + "\r\n\r\n";
        BodyPlan plan = PlanResponse(c.status, headers, c.local);
        EXPECT_EQ(plan.verdict, c.verdict) << c.name;
        if (plan.verdict == Verdict::kWrite) {
            EXPECT_EQ(plan.start, c.start) << c.name;
            EXPECT_EQ(plan.total, c.total) << c.name;
        }
    }
}

TEST(TransferPlan, Completion) {
    EXPECT_TRUE(IsComplete(true, 500, 500));
    EXPECT_FALSE(IsComplete(true, 100, 500));
    EXPECT_FALSE(IsComplete(false, 500, 500));
    EXPECT_TRUE(IsComplete(true, 1234, -1));
    EXPECT_FALSE(IsComplete(false, 1234, -1));
    EXPECT_TRUE(IsComplete(true, 0, 0));
}

}  // namespace
}  // namespace quavio::fetchdock
