// The playlist's list over the kit's report list: columns 1 title,
// 2 lyrics address, 3 song address.
#pragma once
#include "modules/playlist/playlist/list_control.h"
#include "platform/forms/report_list.h"

namespace quavio::playlist {

class ReportRows : public ListControl {
public:
    explicit ReportRows(forms::ReportList& list) : list_(list) {}

    int Count() const override { return list_.RowCount(); }
    SongRow Row(int row) const override;
    int Append(const SongRow& row) override;
    void Remove(int row) override { list_.RemoveRow(row); }
    void RemoveRows(const std::vector<int>& rows) override;
    void Clear() override { list_.Clear(); }
    int Current() const override { return list_.CurrentRow(); }
    void SetCurrent(int row) override { list_.SetCurrentRow(row); }
    void ScrollTo(int row) override { list_.EnsureVisible(row); }
    void SetRedraw(bool on) override;
    void Redraw() override { list_.Redraw(); }

private:
    forms::ReportList& list_;
    bool suspended_ = false;
};

}  // namespace quavio::playlist
