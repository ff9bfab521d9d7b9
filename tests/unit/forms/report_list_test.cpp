/*
 * Drives a list control through its methods and through sent mouse messages, and checks rows,
 * cells, callbacks and scrolling. Rows and columns count from 1, and 0 stands for none. The tests
 * share the fixture's list of eight rows, whose geometry the mouse coordinates depend on: the row
 * is (y - 30) / 30 + 1 below the header. Changes made by the user are reported through callbacks,
 * while setting the current row or the scroll position from code is silent.
 */
#include "tests/unit/forms/kit_fixture.h"

namespace quavio::forms::test {
namespace {

class ReportListTest : public KitTest {
protected:
    void SetUp() override {
        // Must run first: it creates the host window that root() returns as the list's parent.
        KitTest::SetUp();
        ASSERT_TRUE(list.Create(root(), Rect{0, 40, 280, 190}));  // header 30 + 5 rows of 30 + 10
        list.AddColumn("歌曲", 260);
        // Width 0 hides a column, but its cells still hold text, as the file paths in column 3 do.
        list.AddColumn("歌词地址", 0);
        list.AddColumn("歌曲地址", 0);
        for (int i = 1; i <= 8; ++i)
            list.AddRow({"歌" + std::to_string(i), "", "C:\\music\\" + std::to_string(i) + ".mp3"});
    }
    ReportList list;
};

TEST_F(ReportListTest, RowsAreNumberedFromOneAndHiddenColumnsKeepText) {
    EXPECT_EQ(list.RowCount(), 8);
    EXPECT_EQ(list.CellText(1, 1), "歌1");
    EXPECT_EQ(list.CellText(8, 3), "C:\\music\\8.mp3");
    EXPECT_EQ(list.ColumnWidth(3), 0);
    // Reads outside the table, at row 0, row 9 or column 4, give an empty string.
    EXPECT_EQ(list.CellText(0, 1), "");
    EXPECT_EQ(list.CellText(9, 1), "");
    EXPECT_EQ(list.CellText(1, 4), "");
    list.SetCellText(2, 2, "D:\\lrc\\歌2.lrc");
    EXPECT_EQ(list.CellText(2, 2), "D:\\lrc\\歌2.lrc");
    // One value for three columns is enough; the old row 1 moves down to 2.
    list.InsertRow(1, {"新"});
    EXPECT_EQ(list.CellText(1, 1), "新");
    EXPECT_EQ(list.CellText(2, 1), "歌1");
    list.RemoveRow(1);
    EXPECT_EQ(list.CellText(1, 1), "歌1");
    list.Clear();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.CurrentRow(), 0);
}

TEST_F(ReportListTest, CurrentRowFollowsRemovalsAndMarkedRowsGoInOneStep) {
    std::vector<int> changes;
    list.on_current_change = [&](int r) { changes.push_back(r); };
    list.SetCurrentRow(5);
    EXPECT_EQ(list.CurrentRow(), 5);
    EXPECT_TRUE(changes.empty());
    // Removing a row above the current one shifts the number from 5 to 4, so the same song stays
    // current.
    list.RemoveRow(2);
    EXPECT_EQ(list.CurrentRow(), 4);
    EXPECT_EQ(list.CellText(4, 1), "歌5");
    // Removing the current row itself leaves none current; no neighbour takes its place.
    list.RemoveRow(4);
    EXPECT_EQ(list.CurrentRow(), 0);

    // Rows now: 歌1 歌3 歌4 歌6 歌7 歌8.
    list.SetCurrentRow(5);  // 歌7
    list.MarkRow(1, true);
    list.MarkRow(3, true);
    EXPECT_TRUE(list.IsMarked(3));
    // The marks refer to rows as numbered before the call, so 歌1 and 歌4 go together. Both lie
    // above current row 5, which becomes 3 and is still 歌7.
    list.RemoveMarked();
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.CellText(1, 1), "歌3");
    EXPECT_EQ(list.CellText(2, 1), "歌6");
    EXPECT_EQ(list.CurrentRow(), 3);
    EXPECT_EQ(list.CellText(3, 1), "歌7");
}

TEST_F(ReportListTest, ClicksDoubleClicksAndRightClicksReportTheCell) {
    std::vector<std::string> events;
    list.on_click = [&](int r, int c) { events.push_back("click " + std::to_string(r) + "," + std::to_string(c)); };
    list.on_double_click = [&](int r, int c) { events.push_back("double " + std::to_string(r) + "," + std::to_string(c)); };
    list.on_right_click = [&](int r, int c) { events.push_back("right " + std::to_string(r) + "," + std::to_string(c)); };
    std::vector<int> current;
    list.on_current_change = [&](int r) { current.push_back(r); };
    SendMessageW(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 30 + 30 + 5));  // row 2
    SendMessageW(list.hwnd(), WM_LBUTTONUP, 0, At(20, 65));
    // Sent without another button-down, the double click reports itself alone. Row 2 is already
    // current, so no change is reported again.
    SendMessageW(list.hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(20, 65));
    SendMessageW(list.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, At(20, 30 + 5));  // row 1
    // A press on the header is reported as cell 0,0 and leaves the current row at 1.
    SendMessageW(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));    // the header
    EXPECT_EQ(events, (std::vector<std::string>{"click 2,1", "double 2,1", "right 1,1", "click 0,0"}));
    EXPECT_EQ(current, (std::vector<int>{2, 1}));
    EXPECT_EQ(list.CurrentRow(), 1);
    // x = 270 is past the 260 pixels of columns but inside the list's 280, so the row is found and
    // the column is 0.
    EXPECT_EQ(list.HitTest(270, 40), std::make_pair(1, 0)) << "right of the visible columns";
}

TEST_F(ReportListTest, GroupRowsAreNeverCurrent) {
    list.SetGroupMark(3, "MV");
    EXPECT_EQ(list.GroupMark(3), "MV");
    // Both ways of choosing a row must refuse a group row: the call here and the click below at y
    // = 95, which is (95 - 30) / 30 + 1 = 3.
    list.SetCurrentRow(3);
    EXPECT_EQ(list.CurrentRow(), 0);
    SendMessageW(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 30 + 2 * 30 + 5));
    EXPECT_EQ(list.CurrentRow(), 0);
}

TEST_F(ReportListTest, ScrollingReportsPositionAndGeometry) {
    EXPECT_EQ(list.RowHeight(), 30);
    EXPECT_EQ(list.VisibleHeight(), 160);
    std::vector<int> positions;
    list.on_scroll = [&](int p) { positions.push_back(p); };
    // A negative delta scrolls down. One notch already reaches the limit of 8 * 30 - 160 = 80, so
    // the second has nowhere to go.
    SendMessageW(list.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0], 80) << "8 rows of 30 in 160 pixels scroll 80 at most";
    // The last row is in view: (position + visible) / row height = rows.
    EXPECT_EQ((positions[0] + list.VisibleHeight()) / list.RowHeight(), list.RowCount());
    SendMessageW(list.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(positions.size(), 1u) << "no report when nothing moved";
    list.SetScrollPosition(0);
    EXPECT_EQ(positions.size(), 1u) << "programmatic scroll reports nothing";
    // Row 8 ends at 240, and 240 - 160 = 80 is the position that brings it fully into view.
    list.EnsureVisible(8);
    EXPECT_EQ(list.ScrollPosition(), 80);
}

TEST_F(ReportListTest, WheelOverTheListScrollsItWhileAnEditHasTheFocus) {
    Edit edit;
    ASSERT_TRUE(edit.Create(root(), Rect{300, 60, 150, 28}));
    SetForegroundWindow(form.hwnd());
    edit.Focus();
    std::vector<int> positions;
    list.on_scroll = [&](int p) { positions.push_back(p); };
    Rect r = list.ScreenBounds();
    // Wheel messages carry screen coordinates, unlike the other mouse messages here. The edit
    // receives it because it has the focus, and must pass it to the list under that point.
    SendMessageW(edit.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(r.x + 50, r.y + 80));
    EXPECT_EQ(positions, (std::vector<int>{80}));
}

TEST_F(ReportListTest, APopupThatNeverActivatesLeavesTheFocusInTheEdit) {
    Edit box;
    ASSERT_TRUE(box.Create(root(), Rect{300, 60, 150, 28}));
    SetForegroundWindow(form.hwnd());
    box.Focus();
    Form popup;
    FormSpec spec;
    spec.caption = "Suggestions";
    spec.bounds = Rect{350, 130, 260, 100};
    spec.owner = form.hwnd();
    spec.tool_window = true;
    spec.no_activate = true;
    ASSERT_TRUE(popup.Create(spec));
    ReportList hints;
    ASSERT_TRUE(hints.Create(popup.hwnd(), Rect{0, 0, 260, 100}));
    hints.ShowHeader(false);
    hints.SetRowHeight(25);
    hints.AddColumn("结果", 200);
    hints.AddRow({"周杰伦"});
    hints.AddRow({"周杰伦 晴天"});
    int clicked = 0;
    hints.on_click = [&](int row, int) { clicked = row; };
    popup.Load(true);
    Pump();
    EXPECT_TRUE(box.HasFocus());
    EXPECT_EQ(GetActiveWindow(), form.hwnd());
    // Without a header and with rows of 25, y = 30 falls in row 2. The click has to be reported
    // while the edit keeps the focus.
    Click(hints.hwnd(), 20, 30);
    EXPECT_EQ(clicked, 2);
    EXPECT_TRUE(box.HasFocus());
}

TEST_F(ReportListTest, HoverReportsCellChangesOnly) {
    std::vector<std::pair<int, int>> hovers;
    list.on_hover = [&](int r, int c) { hovers.emplace_back(r, c); };
    SendMessageW(list.hwnd(), WM_MOUSEMOVE, 0, At(20, 35));
    // This move stays inside cell 1,1 and must not be reported; the next, at y = 66, crosses into
    // row 2.
    SendMessageW(list.hwnd(), WM_MOUSEMOVE, 0, At(25, 36));
    SendMessageW(list.hwnd(), WM_MOUSEMOVE, 0, At(25, 66));
    EXPECT_EQ(hovers, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
}

TEST_F(ReportListTest, GlyphAndProgressCellsAndBackgroundAlpha) {
    list.SetCellGlyph(1, 1, Glyph::kPlay);
    EXPECT_EQ(list.CellGlyph(1, 1), Glyph::kPlay);
    list.AddColumn("进度", 100, Align::kCenter, ColumnKind::kProgress);
    // Progress is limited to 100. Column 4 is the one just added after the three from SetUp.
    list.SetCellProgress(1, 4, 140);
    EXPECT_EQ(list.CellProgress(1, 4), 100);
    list.SetBackgroundAlpha(100);
    EXPECT_EQ(list.BackgroundAlpha(), 100);
    list.SetBackgroundAlpha(0x1FF & 0xFF);
    EXPECT_EQ(list.BackgroundAlpha(), 255);
    // Three bytes that are no picture must be refused with false.
    EXPECT_FALSE(list.SetBackgroundPicture({1, 2, 3}));
    list.Redraw();  // draws every kind of cell without trouble
}

}  // namespace
}  // namespace quavio::forms::test
