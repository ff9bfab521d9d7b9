#include "platform/forms/popup_menu.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

void PopupMenu::AddItem(int id, const std::string& text, std::function<void()> on_click) {
    if (id <= 0 || Find(id)) return;
    Item item;
    item.id = id;
    item.text = text;
    item.on_click = std::move(on_click);
    items_.push_back(std::move(item));
}

void PopupMenu::AddSeparator() { items_.push_back(Item{0, {}, {}, false, true}); }

PopupMenu::Item* PopupMenu::Find(int id) {
    for (auto& item : items_)
        if (item.id == id && id > 0) return &item;
    return nullptr;
}

const PopupMenu::Item* PopupMenu::Find(int id) const {
    for (const auto& item : items_)
        if (item.id == id && id > 0) return &item;
    return nullptr;
}

void PopupMenu::SetChecked(int id, bool checked) {
    if (Item* item = Find(id)) item->checked = checked;
}

bool PopupMenu::IsChecked(int id) const {
    const Item* item = Find(id);
    return item && item->checked;
}

void PopupMenu::SetEnabled(int id, bool enabled) {
    if (Item* item = Find(id)) item->enabled = enabled;
}

bool PopupMenu::IsEnabled(int id) const {
    const Item* item = Find(id);
    return item && item->enabled;
}

void PopupMenu::SetText(int id, const std::string& text) {
    if (Item* item = Find(id)) item->text = text;
}

int PopupMenu::Popup(HWND owner, int x, int y) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return 0;
    for (const auto& item : items_) {
        if (item.id == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (item.checked ? MF_CHECKED : 0) | (item.enabled ? 0 : MF_GRAYED);
        AppendMenuW(menu, flags, UINT_PTR(item.id), Wide(item.text).c_str());
    }
    // The owner must be foreground or the menu does not close on a click
    // elsewhere.
    if (owner) SetForegroundWindow(owner);
    int chosen = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, owner, nullptr));
    if (owner) PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (chosen > 0) Invoke(chosen);
    return chosen;
}

int PopupMenu::PopupAtCursor(HWND owner) {
    POINT p;
    GetCursorPos(&p);
    return Popup(owner, p.x, p.y);
}

void PopupMenu::Invoke(int id) {
    Item* item = Find(id);
    if (!item || !item->enabled) return;
    // Copy: the handler may change the menu.
    std::function<void()> handler = item->on_click;
    if (handler) handler();
}

}  // namespace quavio::forms
