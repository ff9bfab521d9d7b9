// Page container: a stack of pages, numbered from 1, one shown at a time.
// Each page is a see-through panel; create a page's controls with the page's
// window as parent. An optional tab strip across the top selects pages
// (hidden by default: forms usually drive pages from a list box).
// SetCurrent never fires on_page_change.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/group_box.h"
#include "platform/forms/window.h"

namespace quavio::forms {

class PageContainer : public Control {
public:
    PageContainer();
    ~PageContainer() override;

    bool Create(HWND parent, const Rect& r);
    // Returns the new page's position; Page(position) gives its window.
    int AddPage(const std::string& caption);
    HWND Page(int position) const;
    int Count() const { return int(pages_.size()); }
    void SetCurrent(int position);
    int Current() const { return current_; }
    void ShowTabs(bool show);

    std::function<void(int position)> on_page_change;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    struct PageEntry {
        std::string caption;
        std::unique_ptr<GroupBox> panel;
    };
    void LayoutPages();
    int TabAt(int x, int y) const;
    std::vector<PageEntry> pages_;
    int current_ = 0;
    bool tabs_ = false;
};

}  // namespace quavio::forms
