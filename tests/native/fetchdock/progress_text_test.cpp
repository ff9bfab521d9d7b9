#include "modules/fetchdock/core/progress_text.h"

#include <gtest/gtest.h>

namespace quavio::fetchdock {
namespace {

TEST(ProgressText, Percent) {
    EXPECT_EQ(PercentOf(0, 100), 0);
    EXPECT_EQ(PercentOf(37, 100), 37);
    EXPECT_EQ(PercentOf(999, 1000), 99);
    EXPECT_EQ(PercentOf(1000, 1000), 100);
    EXPECT_EQ(PercentOf(2000, 1000), 100);
    EXPECT_EQ(PercentOf(5, 0), -1);
    EXPECT_EQ(PercentOf(5, -1), -1);
    EXPECT_EQ(PercentOf(int64_t(3) << 40, int64_t(4) << 40), 75);
}

TEST(ProgressText, Texts) {
    EXPECT_EQ(MegabyteText(1572864), "1.5");
    EXPECT_EQ(MegabyteText(4194304), "4.0");
    EXPECT_EQ(MegabyteText(0), "0.0");
    EXPECT_EQ(SpeedText(1023), "1023.00KB/s");
    EXPECT_EQ(SpeedText(1024), "1.00MB/s");
    EXPECT_EQ(SpeedText(120), "120.00KB/s");
    EXPECT_EQ(SpeedText(0), "0.00KB/s");
    EXPECT_EQ(RunningText(1572864 + 1000, 4194304, 120), "1.5MB/4.0MB 37%  120.00KB/s");
    EXPECT_EQ(RunningText(1572864, -1, 2048), "1.5MB  2.00MB/s");
    EXPECT_EQ(CompletedText(4194304), "4.0MB  100%");
}

}  // namespace
}  // namespace quavio::fetchdock
