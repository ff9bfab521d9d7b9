/*
 * Checks that menu item records are sorted into four lists by a list number, in the order they
 * were added and with their fields unchanged.
 */
#include "modules/menuhook/core/menu_items.h"

#include <gtest/gtest.h>

namespace quavio::menuhook {
namespace {

TEST(MenuItemLists, ListNumbersOneToThreeAreThemselvesEverythingElseIsFour) {
    const struct {
        int32_t number;
        int list;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 4}, {0, 4}, {-1, 4}, {INT32_MIN, 4}, {INT32_MAX, 4}};
    for (const auto& c : cases) EXPECT_EQ(ListOf(c.number), c.list) << c.number;
}

TEST(MenuItemLists, ItemsAccumulateInOrderAndKeepEveryField) {
    MenuItemLists lists;
    // The second argument is the list number as the caller gives it: 2 stays 2, while the 7 and
    // the 0 below both end up in list 4, in the order of the calls.
    lists.Append({"播放", 0x401000, 5, {1, 2, 3}, 9}, 2);
    lists.Append({"暂停", 0x402000, 6, {}, 0}, 7);
    lists.Append({"下一首", 0x403000, 7, {0}, 1}, 2);
    // An empty caption without a callback is kept like any other item.
    lists.Append({"", 0, 0, {}, 0}, 0);

    EXPECT_TRUE(lists.List(1).empty());
    EXPECT_TRUE(lists.List(3).empty());
    ASSERT_EQ(lists.List(2).size(), 2u);
    const MenuItemRecord& first = lists.List(2)[0];
    EXPECT_EQ(first.caption, "播放");
    EXPECT_EQ(first.callback, 0x401000u);
    EXPECT_EQ(first.value, 5u);
    EXPECT_EQ(first.data, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(first.extra, 9u);
    EXPECT_EQ(lists.List(2)[1].caption, "下一首");

    ASSERT_EQ(lists.List(4).size(), 2u);
    EXPECT_EQ(lists.List(4)[0].caption, "暂停");
    EXPECT_TRUE(lists.List(4)[0].data.empty());
    EXPECT_EQ(lists.List(4)[1].caption, "");
}

}  // namespace
}  // namespace quavio::menuhook
