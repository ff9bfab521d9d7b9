/*
 * Keeps the songs in a vector behind row numbers that start at 1 and moves the current row as rows
 * are deleted.
 */
#include "modules/playlist/playlist/list_control.h"

#include <algorithm>

namespace quavio::playlist {

SongRow RowList::Row(int row) const {
    if (row < 1 || row > Count()) return SongRow();
    return rows_[row - 1];
}

int RowList::Append(const SongRow& row) {
    rows_.push_back(row);
    return Count();
}

void RowList::Remove(int row) { RemoveRows({row}); }

void RowList::RemoveRows(const std::vector<int>& rows) {
    // Rows are erased from the highest number down so that the lower numbers stay valid.
    // Duplicates must go first, or a second 4 would erase the row that had just moved up.
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    int removed_before_current = 0;
    bool current_removed = false;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        int r = *it;
        if (r < 1 || r > Count()) continue;
        rows_.erase(rows_.begin() + (r - 1));
        if (r < current_) ++removed_before_current;
        if (r == current_) current_removed = true;
    }
    // Like a list control: the row after a removed current row becomes current.
    current_ -= removed_before_current;
    // With five rows and 4 current, removing 2 and 4 gives 4 - 1 = 3, the old row 5.
    if (current_ > Count()) current_ = Count();
    if (current_removed && Count() == 0) current_ = 0;
}

void RowList::Clear() {
    rows_.clear();
    current_ = 0;
}

}  // namespace quavio::playlist
