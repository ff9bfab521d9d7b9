// Drop-down list: a face showing the selected item and an arrow; a click
// opens a pop-up list under it (keyboard: up and down change the selection).
// Items are numbered from 1 and carry a 32-bit value. SetSelection never
// fires on_selection_change.
#pragma once
#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/window.h"

namespace quavio::forms {

class ComboPopup;

class ComboBox : public Control {
public:
    ComboBox();
    ~ComboBox() override;

    bool Create(HWND parent, const Rect& r);

    int AddItem(const std::string& text, int32_t value = 0);
    void Clear();
    int Count() const { return int(items_.size()); }
    std::string ItemText(int position) const;
    void SetItemText(int position, const std::string& text);
    int32_t ItemValue(int position) const;
    void SetItemValue(int position, int32_t value);
    // Text of the selected item ("" when none).
    std::string Text() const { return ItemText(selection_); }

    int Selection() const { return selection_; }
    void SetSelection(int position);
    void SetFont(const Font& font);
    // Maximum rows of the open list before it scrolls.
    void SetVisibleRows(int rows) { visible_rows_ = rows; }
    bool IsOpen() const;
    void CloseList();

    std::function<void(int position)> on_selection_change;
    // The drop-down button was pressed; return true when handled, and the
    // list does not open (the colour combos open a palette instead).
    std::function<bool()> on_drop_down;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    struct Item {
        std::string text;
        int32_t value;
    };
    void OpenList();
    void UserSelect(int position);
    friend class ComboPopup;

    std::vector<Item> items_;
    int selection_ = 0;
    int visible_rows_ = 8;
    Font font_{};
    std::unique_ptr<ComboPopup> popup_;
};

}  // namespace quavio::forms
