#include "modules/playlist/playlist/report_rows.h"

namespace quavio::playlist {

SongRow ReportRows::Row(int row) const {
    if (row < 1 || row > list_.RowCount()) return SongRow();
    return {list_.CellText(row, 1), list_.CellText(row, 2), list_.CellText(row, 3)};
}

int ReportRows::Append(const SongRow& row) { return list_.AddRow({row.title, row.lyrics, row.address}); }

void ReportRows::RemoveRows(const std::vector<int>& rows) {
    for (int r : rows) list_.MarkRow(r, true);
    list_.RemoveMarked();
}

void ReportRows::SetRedraw(bool on) {
    if (on == !suspended_) return;
    suspended_ = !on;
    if (on) list_.EndUpdate();
    else list_.BeginUpdate();
}

}  // namespace quavio::playlist
