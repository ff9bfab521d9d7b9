/*
 * Picks the lyrics preview's text and progress: the update reply's second line at 48, otherwise
 * the sample at 50.
 */
#include "program/settings/core/preview_text.h"

#include "common/text_search.h"

namespace quavio::settings {

PreviewText PreviewTextFor(const std::vector<std::string>& update_lines) {
    if (update_lines.size() == 6 && !TextAfterLast(update_lines[1], "|").empty())
        return {update_lines[1], 48};
    return {"高亮歌词  普通歌词", 50};
}

}  // namespace quavio::settings
