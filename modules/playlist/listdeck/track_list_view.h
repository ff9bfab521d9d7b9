// TrackListView: the Listdeck list, one row per song with a cover, the title
// and the duration, white overlays for the playing, selected and hovered
// rows, a tooltip, wheel/key/scroll-bar scrolling and a double-click
// callback. The maths live in core/track_list_model.h.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "modules/playlist/listdeck/core/track_list_model.h"
#include "modules/playlist/listdeck/string_format.h"
#include "modules/playlist/listdeck/track_scroll_bar.h"
#include "platform/directui/colour.h"
#include "platform/directui/control.h"

namespace quavio::listdeck {

// Private message: repaint the row in wParam.
constexpr UINT kRepaintRow = 0x5001;

class TrackListView : public dui::Control {
public:
    using RowCallback = std::function<void(HWND, int row)>;

    TrackListView();
    ~TrackListView() override;

    bool Create(HWND parent, int left, int top, int width, int height, int row_height = 50,
                std::optional<dui::Argb> background = std::nullopt);
    void SetSelectionCallback(RowCallback cb) { on_select_ = std::move(cb); }
    void SetDoubleClickCallback(RowCallback cb) { on_double_click_ = std::move(cb); }

    void AddItem(TrackItem item);
    bool RemoveItem(int row);
    void RemoveAll();
    int ItemCount() const { return model_.Count(); }
    std::vector<TrackItem> Items() const { return model_.Items(); }
    void ReplaceAll(std::vector<TrackItem> items);
    bool ReplaceItem(int row, TrackItem item);
    const TrackItem* ReadItem(int row) const { return model_.Item(row); }

    int Hovered() const { return model_.hovered(); }
    void SetSelected(int row);
    void SetCurrent(int row);
    int Current() const { return model_.current(); }
    int Selected() const { return model_.selected(); }
    void ScrollIntoView(int row);
    void SetRowHeight(int row_height);
    int FirstVisibleRow() const { return model_.FirstVisibleRow(); }
    RECT RowRect(int row) const;
    const TrackListModel& model() const { return model_; }
    TrackListScrollBar& scroll_bar() { return scroll_; }

protected:
    LRESULT OnEvent(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnNotify(int notice) override;

private:
    void Apply(const Effects& e);
    void Layout(bool reset_steps);
    void SizeChanged();
    void PaintAll();
    void PaintRow(int row);
    void DrawItem(Gdiplus::Graphics& g, int row, const Gdiplus::RectF& r);
    void FollowMouse();
    void ScrolledTo(int position);

    TrackListModel model_;
    TrackListScrollBar scroll_;
    StringFormatWrapper format_;
    dui::Argb background_ = 0x32FFFFFF;  // white, alpha 50
    std::unique_ptr<Gdiplus::Image> cover_, play_, play_hot_;
    std::unique_ptr<Gdiplus::Font> title_font_, small_font_;
    bool hot_ = false;  // the hovered row's play picture is under the mouse
    RowCallback on_select_, on_double_click_;
};

}  // namespace quavio::listdeck
