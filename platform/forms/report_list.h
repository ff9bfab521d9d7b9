// Report list: an owner-drawn list with columns, rows numbered from 1,
// a current row, marked rows, group rows, glyph and progress cells, and a
// picture (or the kit's panel fill) behind the rows at an alpha, so a list
// can let the skin show through. Programmatic changes never fire events.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/glyph.h"
#include "platform/forms/picture.h"
#include "platform/forms/types.h"
#include "platform/forms/window.h"

namespace quavio::forms {

enum class ColumnKind {
    kText = 0,
    kGlyph,     // the cell's glyph, centred; hovering highlights it
    kProgress,  // a bar of the cell's progress (0..100) with its text on it
};

class ReportList : public Control {
public:
    bool Create(HWND parent, const Rect& r);

    // Columns, numbered from 1. A width of 0 hides the column (its cells
    // still hold text).
    int AddColumn(const std::string& title, int width, Align align = Align::kLeft,
                  ColumnKind kind = ColumnKind::kText);
    int ColumnCount() const { return int(columns_.size()); }
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    void ShowHeader(bool show);
    int HeaderHeight() const;

    // Rows. AddRow appends (texts for the first columns) and returns its row.
    int AddRow(const std::vector<std::string>& texts = {});
    int InsertRow(int row, const std::vector<std::string>& texts = {});
    void RemoveRow(int row);
    void Clear();
    int RowCount() const { return int(rows_.size()); }
    std::string CellText(int row, int column) const;
    void SetCellText(int row, int column, const std::string& text);
    void SetCellGlyph(int row, int column, Glyph glyph);
    Glyph CellGlyph(int row, int column) const;
    void SetCellProgress(int row, int column, int percent);
    int CellProgress(int row, int column) const;
    // A group row is drawn as a heading with this mark and is never current.
    void SetGroupMark(int row, const std::string& mark);
    std::string GroupMark(int row) const;
    int32_t RowValue(int row) const;
    void SetRowValue(int row, int32_t value);

    // Current row (0 = none). Programmatic: no event.
    int CurrentRow() const { return current_; }
    void SetCurrentRow(int row);
    void EnsureVisible(int row);
    // Marking and removing marked rows in one step.
    void MarkRow(int row, bool marked);
    bool IsMarked(int row) const;
    void RemoveMarked();
    // Suspend / resume drawing (nested).
    void BeginUpdate();
    void EndUpdate();

    void SetRowHeight(int height);
    int RowHeight() const { return row_height_; }
    // Height of the row area in pixels (without the header).
    int VisibleHeight() const;
    // Scroll offset in pixels from the top.
    int ScrollPosition() const { return scroll_; }
    void SetScrollPosition(int pixels);
    void SetFont(const Font& font);

    // Behind the rows: the picture stretched over the list (the kit's panel
    // fill when there is none), blended at alpha over what lies behind the
    // list. 255 shows it opaque.
    bool SetBackgroundPicture(const std::vector<uint8_t>& bytes);
    void SetBackgroundAlpha(int alpha);
    int BackgroundAlpha() const { return back_alpha_; }

    // Row and column under a point in client pixels; {0, 0} when none.
    std::pair<int, int> HitTest(int x, int y) const;

    // User events: row and column of the cell (0 when outside the rows).
    std::function<void(int row, int column)> on_click;
    std::function<void(int row, int column)> on_double_click;
    std::function<void(int row, int column)> on_right_click;
    // The mouse moved to another cell (row 0 / column 0 off the rows).
    std::function<void(int row, int column)> on_hover;
    // The user made another row current.
    std::function<void(int row)> on_current_change;
    // The rows scrolled (by wheel, keys or scroll bar) to this position.
    std::function<void(int position)> on_scroll;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    struct Cell {
        std::string text;
        Glyph glyph = Glyph::kNone;
        int progress = 0;
    };
    struct Row {
        std::vector<Cell> cells;
        std::string group;
        int32_t value = 0;
        bool marked = false;
    };
    struct Column {
        std::string title;
        int width;
        Align align;
        ColumnKind kind;
    };
    Cell* CellAt(int row, int column);
    const Cell* CellAt(int row, int column) const;
    int MaxScroll() const;
    void ScrollTo(int pixels, bool user);
    void Changed();
    void UserCurrent(int row);

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int current_ = 0;
    int hot_row_ = 0;
    int hot_column_ = 0;
    int scroll_ = 0;
    int row_height_ = 30;
    bool header_ = true;
    int updating_ = 0;
    Font font_{};
    Picture picture_;
    int back_alpha_ = 255;
    bool dragging_bar_ = false;
    int drag_anchor_ = 0;
    int drag_scroll_ = 0;
    int read_row_ = 0;  // the cell WM_GETTEXT answers with
    int read_column_ = 0;
};

}  // namespace quavio::forms
