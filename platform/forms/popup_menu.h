// Pop-up menu: items with ids, check marks, enabled state and separators,
// shown at a screen point. Popup returns the chosen id (0 when dismissed)
// and runs that item's callback.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace quavio::forms {

class PopupMenu {
public:
    PopupMenu() = default;
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // ids must be positive and unique within the menu.
    void AddItem(int id, const std::string& text, std::function<void()> on_click = {});
    void AddSeparator();
    void SetChecked(int id, bool checked);
    bool IsChecked(int id) const;
    void SetEnabled(int id, bool enabled);
    bool IsEnabled(int id) const;
    void SetText(int id, const std::string& text);
    int Count() const { return int(items_.size()); }

    // Shows the menu at (x, y) on the screen, owned by owner (foreground is
    // taken so it closes on a click elsewhere). Returns the chosen id.
    int Popup(HWND owner, int x, int y);
    // At the mouse position.
    int PopupAtCursor(HWND owner);
    // Runs an item as if chosen (for tests and keyboard paths).
    void Invoke(int id);

private:
    struct Item {
        int id;  // 0: separator
        std::string text;
        std::function<void()> on_click;
        bool checked = false;
        bool enabled = true;
    };
    Item* Find(int id);
    const Item* Find(int id) const;
    std::vector<Item> items_;
};

}  // namespace quavio::forms
