// List box: one column of items, numbered from 1 (0 = none). Selection by
// the user fires on_selection_change; SetSelection does not.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/glyph.h"
#include "platform/forms/window.h"

namespace quavio::forms {

class ListBox : public Control {
public:
    bool Create(HWND parent, const Rect& r);

    // Returns the new item's position.
    int AddItem(const std::string& text, int32_t value = 0, Glyph glyph = Glyph::kNone);
    void RemoveItem(int position);
    void Clear();
    int Count() const { return int(items_.size()); }
    std::string ItemText(int position) const;
    void SetItemText(int position, const std::string& text);
    int32_t ItemValue(int position) const;
    void SetItemValue(int position, int32_t value);

    int Selection() const { return selection_; }
    void SetSelection(int position);
    void SetItemHeight(int height);
    int ItemHeight() const { return item_height_; }
    void SetFont(const Font& font);
    // Navigation look: a bar of accent left of the selected item.
    void SetNavigationStyle(bool on);

    std::function<void(int position)> on_selection_change;
    std::function<void(int position)> on_double_click;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    struct Item {
        std::string text;
        int32_t value;
        Glyph glyph;
    };
    int ItemAt(int y) const;
    void EnsureVisible(int position);
    void UserSelect(int position);

    std::vector<Item> items_;
    int selection_ = 0;
    int hot_ = 0;
    int top_ = 0;  // first visible item, 0-based
    int item_height_ = 30;
    Font font_{};
    bool navigation_ = false;

    friend class ComboBox;
};

}  // namespace quavio::forms
