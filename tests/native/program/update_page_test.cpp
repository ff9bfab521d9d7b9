#include "program/core/update_page.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

TEST(UpdatePage, SplitsAtCrLfAndTakesOneClosingCrLfAsTheLastLineEnd) {
    using Lines = std::vector<std::string>;
    const Lines six = {"a|idle", "preview", "", "4", "5", "x|0.2"};
    EXPECT_EQ(SplitUpdatePage("a|idle\r\npreview\r\n\r\n4\r\n5\r\nx|0.2"), six);
    EXPECT_EQ(SplitUpdatePage("a|idle\r\npreview\r\n\r\n4\r\n5\r\nx|0.2\r\n"), six);
    // A second closing CR LF is an empty seventh line.
    EXPECT_EQ(SplitUpdatePage("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n\r\n").size(), 7u);
    EXPECT_EQ(SplitUpdatePage("1\r\n2\r\n3\r\n4\r\n5").size(), 5u);
    // A bare LF or CR does not end a line.
    EXPECT_EQ(SplitUpdatePage("1\n2\n3\n4\n5\n6"), Lines{"1\n2\n3\n4\n5\n6"});
    EXPECT_EQ(SplitUpdatePage(""), Lines{""});
    EXPECT_EQ(SplitUpdatePage("\r\n"), Lines{""});
}

TEST(UpdatePage, OfferedVersionIsLineSixAfterItsLastBar) {
    EXPECT_EQ(OfferedVersion({"1", "2", "3", "4", "5", "x|0.2"}), "0.2");
    EXPECT_EQ(OfferedVersion({"1", "2", "3", "4", "5", "a|b|0.3"}), "0.3");
    EXPECT_EQ(OfferedVersion({"1", "2", "3", "4", "5", "0.2"}), "");
    EXPECT_EQ(OfferedVersion({"1", "2", "3", "4", "5", "x|"}), "");
    EXPECT_EQ(OfferedVersion({"1"}), "");
}

TEST(UpdatePage, BitTextGivesEightDigitsPerByteHighBitFirst) {
    EXPECT_EQ(BitText("abc"), "011000010110001001100011");
    EXPECT_EQ(BitText(""), "");
    EXPECT_EQ(BitText(std::string("\x00\xff\x80\x01", 4)), "00000000111111111000000000000001");
    // Two GBK bytes for one character: 16 digits.
    EXPECT_EQ(BitText("\xc7\xe7"), "1100011111100111");
}

}  // namespace
}  // namespace quavio
