// What the playlist needs of its list control: rows numbered from 1 with the
// three texts, a current row (0 = none), scrolling, suspended redraw. The
// window adapts its report list to it; RowList is the plain in-memory one.
#pragma once
#include <vector>

#include "modules/playlist/playlist/song_row.h"

namespace quavio::playlist {

class ListControl {
public:
    virtual ~ListControl() = default;
    virtual int Count() const = 0;
    virtual SongRow Row(int row) const = 0;  // an empty row when out of range
    virtual int Append(const SongRow& row) = 0;  // the new row's number
    virtual void Remove(int row) = 0;
    // Removes the given rows (any order) in one step.
    virtual void RemoveRows(const std::vector<int>& rows) = 0;
    virtual void Clear() = 0;
    virtual int Current() const = 0;
    virtual void SetCurrent(int row) = 0;
    virtual void ScrollTo(int row) = 0;
    virtual void SetRedraw(bool on) = 0;
    virtual void Redraw() = 0;
};

class RowList : public ListControl {
public:
    int Count() const override { return static_cast<int>(rows_.size()); }
    SongRow Row(int row) const override;
    int Append(const SongRow& row) override;
    void Remove(int row) override;
    void RemoveRows(const std::vector<int>& rows) override;
    void Clear() override;
    int Current() const override { return current_; }
    void SetCurrent(int row) override { current_ = (row >= 1 && row <= Count()) ? row : 0; }
    void ScrollTo(int row) override { scrolled_to_ = row; }
    void SetRedraw(bool on) override { redraw_on_ = on; }
    void Redraw() override { ++redraws_; }

    const std::vector<SongRow>& rows() const { return rows_; }
    int scrolled_to() const { return scrolled_to_; }
    int redraws() const { return redraws_; }
    bool redraw_on() const { return redraw_on_; }

private:
    std::vector<SongRow> rows_;
    int current_ = 0;
    int scrolled_to_ = 0;
    int redraws_ = 0;
    bool redraw_on_ = true;
};

}  // namespace quavio::playlist
