#include "program/core/skin_slot.h"

#include <gtest/gtest.h>

#include <map>

namespace quavio {
namespace {

TEST(SkinSlot, ReusesTheSlotWithTheSameBytesElseTheFirstFree) {
    std::map<int, std::string> files;
    auto read = [&](int n) -> std::optional<std::string> {
        auto it = files.find(n);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(FindSkinSlot(read, "png-a"), 1);
    files[1] = "png-a";
    EXPECT_EQ(FindSkinSlot(read, "png-a"), 1);
    files[2] = "png-b";
    EXPECT_EQ(FindSkinSlot(read, "png-b"), 2);
    EXPECT_EQ(FindSkinSlot(read, "png-c"), 3);
    EXPECT_EQ(FindSkinSlot(read, std::string("png-a\0x", 7)), 3);  // a longer file differs
    files.erase(1);
    EXPECT_EQ(FindSkinSlot(read, "png-b"), 1);  // a gap is taken before a later equal slot
}

}  // namespace
}  // namespace quavio
