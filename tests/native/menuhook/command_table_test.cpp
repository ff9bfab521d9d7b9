/*
 * Checks how a table hands out menu command ids and turns a window message back into the command
 * behind the id. Issue stores a callback address with a parameter and returns the next id,
 * counting up from kFirstCommandId. Route then takes the message number, wParam and lParam and
 * gives that pair back, or an empty result when they do not name an issued command.
 */
#include "modules/menuhook/core/command_table.h"

#include <gtest/gtest.h>

namespace quavio::menuhook {
namespace {

constexpr uint32_t kButtonClicked = 0;  // BN_CLICKED: a control's notification code

TEST(CommandTable, IssuedIdsAreDistinctAndRouteToTheirOwnCommand) {
    CommandTable table;
    const uint32_t a = table.Issue({0x401000, 11});
    const uint32_t b = table.Issue({0x402000, 22});
    EXPECT_EQ(a, kFirstCommandId);
    EXPECT_EQ(b, kFirstCommandId + 1);

    auto ra = table.Route(kWmCommand, a, 0);
    auto rb = table.Route(kWmCommand, b, 0);
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->callback, 0x401000u);
    EXPECT_EQ(ra->parameter, 11u);
    EXPECT_EQ(rb->callback, 0x402000u);
    EXPECT_EQ(rb->parameter, 22u);
}

TEST(CommandTable, OnlyMenuOrAcceleratorCommandsWithOurIdsRoute) {
    CommandTable table;
    const uint32_t id = table.Issue({0x401000, 1});
    // Windows puts the id in the low word of wParam and the source in the high word: 0 for a menu,
    // 1 for an accelerator. The control case has the same wParam as the menu case, so only its
    // nonzero lParam tells them apart.
    const struct {
        const char* what;
        uint32_t msg;
        uintptr_t wparam;
        intptr_t lparam;
        bool routed;
    } cases[] = {
        {"menu", kWmCommand, id, 0, true},
        {"accelerator", kWmCommand, (1u << 16) | id, 0, true},
        {"control notification", kWmCommand, (kButtonClicked << 16) | id, 0x1234, false},
        {"other notification code", kWmCommand, (5u << 16) | id, 0, false},
        {"host's own id", kWmCommand, 100, 0, false},
        {"id below ours", kWmCommand, kFirstCommandId - 1, 0, false},
        {"not yet issued", kWmCommand, id + 1, 0, false},
        {"last possible id, not issued", kWmCommand, kFirstCommandId + kCommandIdCount - 1, 0, false},
        {"other message", 0x0112 /* WM_SYSCOMMAND */, id, 0, false},
        {"a memory-file number as wParam", kWmCommand, 0x00C40001, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(table.Route(c.msg, c.wparam, c.lparam).has_value(), c.routed) << c.what;
}

TEST(CommandTable, IdsRunOutQuietly) {
    CommandTable table;
    uint32_t last = 0;
    for (uint32_t i = 0; i < kCommandIdCount; ++i) last = table.Issue({0x401000, i});
    EXPECT_EQ(last, kFirstCommandId + kCommandIdCount - 1);
    // The id has to fit the 16 bits that wParam leaves for it.
    EXPECT_LE(last, 0xFFFFu);
    // A full table answers 0, and the ids already given out go on routing.
    EXPECT_EQ(table.Issue({0x401000, 0}), 0u);
    auto r = table.Route(kWmCommand, last, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->parameter, kCommandIdCount - 1);
}

}  // namespace
}  // namespace quavio::menuhook
