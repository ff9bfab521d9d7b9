/*
 * Builds a Win32 menu from the item list each time it is opened, waits for a choice and runs the
 * chosen item's handler. A hidden MenuOwner window, kept in KitState, measures and draws the rows;
 * if it cannot be made, the menu falls back to system-drawn items. Ids of real items are positive
 * and unique, and id 0 marks a separator.
 */
#include "platform/forms/popup_menu.h"

#include "platform/forms/src/kit.h"
#include "platform/forms/window.h"

namespace quavio::forms {

namespace {

constexpr int kItemHeight = 30;
constexpr int kSeparatorHeight = 9;
// Left column for the check mark. The text starts after it whether or not the item is checked, so
// captions line up.
constexpr int kMarkWidth = 30;

// What the menu holds a pointer to for each owner-drawn row. The enabled state is not copied,
// because WM_DRAWITEM delivers it in itemState.
struct DrawnItem {
    std::string text;
    bool checked;
    bool separator;
};

Font MenuFont() {
    Font f;
    f.size = 13;
    return f;
}

// A hidden window of the kit that owns the menus while they are open and
// draws their items in the kit's look.
class MenuOwner : public Window {
public:
    // Creates the window once and then just confirms it; after a failure the next menu tries
    // again.
    bool Make() {
        return hwnd() || CreateKitWindow(nullptr, Rect{0, 0, 0, 0}, WS_POPUP, WS_EX_TOOLWINDOW, L"QuavioMenu");
    }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_MEASUREITEM) {
            auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            if (m->CtlType != ODT_MENU) return FALSE;
            auto* item = reinterpret_cast<const DrawnItem*>(m->itemData);
            if (!item) return FALSE;
            if (item->separator) {
                m->itemWidth = 60;
                m->itemHeight = kSeparatorHeight;
            } else {
                Gdiplus::SizeF size = MeasureText(item->text, MenuFont());
                // A text 80.4 wide gives 80 + 30 + 36 = 146.
                m->itemWidth = UINT(size.Width) + kMarkWidth + 36;
                m->itemHeight = kItemHeight;
            }
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            if (d->CtlType != ODT_MENU) return FALSE;
            auto* item = reinterpret_cast<const DrawnItem*>(d->itemData);
            if (!item) return FALSE;
            RECT r = d->rcItem;
            int w = r.right - r.left, h = r.bottom - r.top;
            // The canvas has its own origin, so the drawing below uses coordinates relative to the
            // row; only CopyTo needs the row's place in the menu.
            MemoryCanvas canvas(d->hDC, w, h);
            {
                // Lives in a block of its own so that the GDI+ object is gone before the canvas is
                // copied.
                auto g = MakeGraphics(canvas.dc());
                Gdiplus::SolidBrush back(ToColor(palette::kSurfaceRaised));
                g->FillRectangle(&back, 0, 0, w, h);
                if (item->separator) {
                    Gdiplus::Pen line(ToColor(palette::kBorder), 1);
                    g->DrawLine(&line, 8.0f, h / 2.0f, float(w - 8), h / 2.0f);
                } else {
                    bool selected = d->itemState & ODS_SELECTED;
                    bool disabled = d->itemState & (ODS_GRAYED | ODS_DISABLED);
                    // The keyboard can still move onto a greyed item, so it is left without a
                    // highlight here.
                    if (selected && !disabled)
                        FillRoundRect(*g, Gdiplus::RectF(3, 2, float(w - 6), float(h - 4)), 5, palette::kSurfaceHover);
                    if (item->checked)
                        DrawGlyph(*g, Glyph::kCheck, Gdiplus::RectF(9, (h - 16) / 2.0f, 16, 16),
                                  disabled ? palette::kTextDisabled : palette::kAccent);
                    DrawText(*g, item->text, MenuFont(),
                             Gdiplus::RectF(float(kMarkWidth), 0, float(w - kMarkWidth - 8), float(h)),
                             disabled ? palette::kTextDisabled : palette::kText);
                }
            }
            canvas.CopyTo(d->hDC, r.left, r.top);
            return TRUE;
        }
        return Window::OnMessage(msg, wp, lp);
    }
};

MenuOwner* TheMenuOwner() {
    KitState& kit = Kit();
    if (!kit.menu_owner) kit.menu_owner = std::make_unique<MenuOwner>();
    // The cast relies on menu_owner being filled with a MenuOwner, as the line above does.
    auto* owner = static_cast<MenuOwner*>(kit.menu_owner.get());
    return owner->Make() ? owner : nullptr;
}

}  // namespace

void PopupMenu::AddItem(int id, const std::string& text, std::function<void()> on_click) {
    // 0 is taken by separators and is also the menu's answer for no choice. An id already in use
    // is ignored, so the first item keeps its text and handler.
    if (id <= 0 || Find(id)) return;
    Item item;
    item.id = id;
    item.text = text;
    item.on_click = std::move(on_click);
    items_.push_back(std::move(item));
}

void PopupMenu::AddSeparator() { items_.push_back(Item{0, {}, {}, false, true}); }

// The test for id > 0 keeps a lookup of 0 from finding a separator. The pointer leads into items_,
// so adding an item can make it invalid.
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

// False for an unknown id as well as for an unchecked item.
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
    MenuOwner* drawer = TheMenuOwner();
    HMENU menu = CreatePopupMenu();
    if (!menu) return 0;
    std::vector<DrawnItem> drawn;
    drawn.reserve(items_.size());
    // Filled completely before the next loop takes addresses: growing the vector later could move
    // the elements and leave the menu with dangling pointers. It must also outlive the menu.
    for (const auto& item : items_) drawn.push_back(DrawnItem{item.text, item.checked, item.id == 0});
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        UINT flags = item.id == 0 ? MF_SEPARATOR : (item.enabled ? 0 : MF_GRAYED);
        if (drawer) {
            AppendMenuW(menu, flags | MF_OWNERDRAW, UINT_PTR(item.id), reinterpret_cast<LPCWSTR>(&drawn[i]));
        } else if (item.id == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            // Without the drawer, Windows shows the check mark and the text itself, so both are
            // passed here.
            AppendMenuW(menu, MF_STRING | flags | (item.checked ? MF_CHECKED : 0), UINT_PTR(item.id),
                        Wide(item.text).c_str());
        }
    }
    // Made once and shared by later menus. It colours the parts of the menu that the drawn rows do
    // not cover.
    static HBRUSH back = CreateSolidBrush(ColorrefFromArgb(palette::kSurfaceRaised));
    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = back;
    SetMenuInfo(menu, &info);
    // The owner must be foreground or the menu does not close on a click
    // elsewhere.
    if (owner) SetForegroundWindow(owner);
    HWND target = drawer ? drawer->hwnd() : owner;
    // TPM_RETURNCMD makes the call wait until the menu closes and return the chosen id instead of
    // sending WM_COMMAND; 0 means it was dismissed. x and y are screen coordinates.
    int chosen = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, target, nullptr));
    // The empty message makes the owner's queue turn over once, without which the next menu may
    // close as soon as it opens.
    if (owner) PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);
    // Comes after DestroyMenu, so a handler can open another menu.
    if (chosen > 0) Invoke(chosen);
    return chosen;
}

// GetCursorPos reports screen coordinates, the kind Popup needs, so nothing is converted.
int PopupMenu::PopupAtCursor(HWND owner) {
    POINT p;
    GetCursorPos(&p);
    return Popup(owner, p.x, p.y);
}

// Works without an open menu too. An id that is unknown, disabled or has no handler does nothing.
void PopupMenu::Invoke(int id) {
    Item* item = Find(id);
    if (!item || !item->enabled) return;
    // Copy: the handler may change the menu.
    std::function<void()> handler = item->on_click;
    if (handler) handler();
}

}  // namespace quavio::forms
