/*
 * Fills in the hand and label for an action cell; hide_tip stays false, for the caller to decide.
 */
#include "modules/search/shared/hover.h"

namespace quavio::search {

HoverAction ActionCellHover(ActionCell cell) {
    HoverAction a;
    a.cursor = 1;
    switch (cell) {
    case ActionCell::kPlay: a.tip = "播放"; break;
    case ActionCell::kAdd: a.tip = "添加到列表"; break;
    case ActionCell::kDownload: a.tip = "下载"; break;
    }
    return a;
}

}  // namespace quavio::search
