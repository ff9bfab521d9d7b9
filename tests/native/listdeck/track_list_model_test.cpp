#include "modules/playlist/listdeck/core/track_list_model.h"

#include <gtest/gtest.h>

namespace quavio::listdeck {
namespace {

TrackListModel Rows(int count, int height = 300, int row_height = 50) {
    TrackListModel m(row_height);
    for (int i = 1; i <= count; ++i) {
        TrackItem item;
        item.title = "歌" + std::to_string(i);
        item.duration = "03:0" + std::to_string(i % 10);
        item.address = "C:\\音乐\\" + std::to_string(i) + ".mp3";
        m.Add(item);
    }
    m.SetHeight(height);
    m.Layout(true);
    return m;
}

TEST(ListdeckModel, LayoutShowsTheScrollBarOnlyOnOverflow) {
    struct Case {
        int rows, height, row_height;
        bool visible;
        int maximum;
    } cases[] = {
        {12, 300, 50, true, 300}, {3, 300, 50, false, 0}, {6, 300, 50, false, 0},
        {7, 300, 50, true, 50},   {0, 300, 50, false, 0}, {5, 100, 30, true, 50},
    };
    for (const Case& c : cases) {
        TrackListModel m = Rows(c.rows, c.height, c.row_height);
        EXPECT_EQ(m.scroll_visible(), c.visible) << c.rows;
        EXPECT_EQ(m.scroll_maximum(), c.maximum) << c.rows;
        EXPECT_EQ(m.page_step(), c.row_height);
        EXPECT_EQ(m.line_step(), 50);
    }
    // Shrinking the list past the position hides the bar and resets it.
    TrackListModel m = Rows(12);
    m.SetScrollPosition(300);
    m.SetHeight(1000);
    m.Layout(false);
    EXPECT_FALSE(m.scroll_visible());
    EXPECT_EQ(m.scroll_position(), 0);
}

TEST(ListdeckModel, HitTestCountsTheScrollPosition) {
    TrackListModel m = Rows(12);
    struct Case {
        int y, position, row, in_row_y;
    } cases[] = {
        {0, 0, 1, 0}, {49, 0, 1, 49}, {50, 0, 2, 0}, {299, 0, 6, 49}, {0, 50, 2, 0}, {10, 300, 7, 10},
        {299, 300, 12, 49}, {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        m.SetScrollPosition(c.position);
        Hit h = m.HitTest(7, c.y);
        EXPECT_EQ(h.row, c.row) << c.y << "+" << c.position;
        if (h.row) {
            EXPECT_EQ(h.y, c.in_row_y);
        }
    }
    TrackListModel three = Rows(3);
    EXPECT_EQ(three.HitTest(5, 160).row, 0);  // below the last row
    EXPECT_EQ(three.FirstVisibleRow(), 1);
    EXPECT_EQ(three.LastVisibleRow(), 3);
    m.SetScrollPosition(75);
    EXPECT_EQ(m.FirstVisibleRow(), 2);
    EXPECT_EQ(m.LastVisibleRow(), 8);
    EXPECT_EQ(m.RowTop(2), -25);
}

TEST(ListdeckModel, WheelMovesByTheLineStepWithinTheRange) {
    TrackListModel m = Rows(12);
    Effects e = m.Wheel(-120);  // one notch down
    EXPECT_TRUE(e.handled);
    EXPECT_TRUE(e.repaint_all);
    EXPECT_TRUE(e.follow_mouse);
    EXPECT_EQ(m.scroll_position(), 50);
    m.Wheel(-120 * 10);
    EXPECT_EQ(m.scroll_position(), 300);
    e = m.Wheel(-120);
    EXPECT_FALSE(e.repaint_all);  // at the end: nothing moves
    m.Wheel(60);  // half a notch: trunc(300 - 25)
    EXPECT_EQ(m.scroll_position(), 275);
    m.Wheel(120 * 20);
    EXPECT_EQ(m.scroll_position(), 0);

    TrackListModel three = Rows(3);
    e = three.Wheel(-120);
    EXPECT_FALSE(e.handled);
    EXPECT_EQ(three.scroll_position(), 0);
}

TEST(ListdeckModel, HoverRepaintsOnlyTheRowsConcernedAndSetsTheTooltip) {
    TrackListModel m = Rows(5);
    Effects e = m.MouseMove(10, 60);
    EXPECT_EQ(e.repaint_rows, std::vector<int>{2});
    e = m.MouseMove(10, 70);  // same row: nothing
    EXPECT_TRUE(e.repaint_rows.empty());
    EXPECT_FALSE(e.tooltip);
    e = m.MouseMove(10, 110);
    EXPECT_EQ(e.repaint_rows, (std::vector<int>{2, 3}));
    ASSERT_TRUE(e.tooltip);
    EXPECT_EQ(*e.tooltip, "歌3\r\n时间:03:03\r\n文件名:C:\\音乐\\3.mp3");
    EXPECT_EQ(m.hovered(), 3);
    e = m.MouseMove(10, 280);  // below the rows
    EXPECT_EQ(e.repaint_rows, std::vector<int>{3});
    EXPECT_EQ(m.hovered(), 0);
    m.MouseMove(10, 10);
    e = m.MouseLeave();
    EXPECT_EQ(e.repaint_rows, std::vector<int>{1});
    EXPECT_EQ(e.tooltip, std::string());
    EXPECT_EQ(m.hovered(), 0);
}

TEST(ListdeckModel, ClicksSelectAndDoubleClicksReportOnce) {
    TrackListModel m = Rows(5);
    Effects e = m.LeftDown(10, 160, false);
    EXPECT_EQ(e.selected, 4);
    EXPECT_EQ(e.repaint_rows, std::vector<int>{4});
    e = m.LeftDown(10, 160, true);  // double click on the selected row
    EXPECT_FALSE(e.selected);
    EXPECT_EQ(e.double_clicked, 4);
    e = m.LeftDown(10, 260, false);  // below the last row
    EXPECT_EQ(m.selected(), 0);
    EXPECT_EQ(e.repaint_rows, std::vector<int>{4});
    EXPECT_FALSE(e.double_clicked);
    e = m.LeftDown(10, 10, true);  // double click on another row: select, then report
    EXPECT_EQ(e.selected, 1);
    EXPECT_EQ(e.double_clicked, 1);
}

TEST(ListdeckModel, KeysMoveTheSelectionWithinTheRowsAndIntoView) {
    TrackListModel m = Rows(12);
    m.Key(0x28);
    EXPECT_EQ(m.selected(), 1);
    Effects e = m.Key(0x26);  // Up on the first row keeps row 1
    EXPECT_EQ(m.selected(), 1);
    EXPECT_FALSE(e.selected);
    for (int i = 0; i < 6; ++i) e = m.Key(0x28);
    EXPECT_EQ(m.selected(), 7);
    EXPECT_EQ(m.scroll_position(), 50);  // row 7 scrolled to the bottom edge
    EXPECT_TRUE(e.repaint_all);
    for (int i = 0; i < 20; ++i) m.Key(0x28);
    EXPECT_EQ(m.selected(), 12);  // Down on the last row keeps it
    EXPECT_EQ(m.scroll_position(), 300);
    m.Key(0x26);
    EXPECT_EQ(m.scroll_position(), 300);  // row 11 still visible
    EXPECT_FALSE(m.Key(0x41).handled);
    TrackListModel empty = Rows(0);
    empty.Key(0x28);
    EXPECT_EQ(empty.selected(), 0);
}

TEST(ListdeckModel, OverlayFollowsCurrentThenSelectedThenHovered) {
    TrackListModel m = Rows(5);
    m.SetCurrent(2);
    m.SetSelected(2);
    m.MouseMove(5, 60);
    EXPECT_EQ(m.OverlayAlpha(2), kCurrentAlpha);
    m.SetSelected(3);
    m.MouseMove(5, 160);
    EXPECT_EQ(m.OverlayAlpha(3), kSelectedAlpha);
    EXPECT_EQ(m.OverlayAlpha(4), kHoverAlpha);
    EXPECT_EQ(m.OverlayAlpha(5), 0);
    Effects e = m.SetCurrent(5);
    EXPECT_EQ(e.repaint_rows, (std::vector<int>{2, 5}));
    EXPECT_EQ(m.SetCurrent(9).repaint_rows, std::vector<int>{5});  // not a row: none
    EXPECT_EQ(m.current(), 0);
}

TEST(ListdeckModel, RemovingRowsKeepsStatesOnTheirItems) {
    TrackListModel m = Rows(5);
    m.SetCurrent(4);
    m.SetSelected(2);
    EXPECT_TRUE(m.Remove(2));
    EXPECT_EQ(m.selected(), 0);
    EXPECT_EQ(m.current(), 3);
    EXPECT_EQ(m.Item(3)->title, "歌4");
    EXPECT_FALSE(m.Remove(9));
    EXPECT_EQ(m.Item(0), nullptr);
}

}  // namespace
}  // namespace quavio::listdeck
