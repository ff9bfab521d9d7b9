/*
 * Builds the settings window at its first showing and afterwards hides it instead of destroying
 * it. LoadSettings fills the controls from the configuration each time the hidden window is shown
 * again, and SaveSettings writes them back. Fonts, colours, transparency, the lyrics lock, the
 * hotkey switch and the default-player box also act as soon as they change. The lyrics preview is
 * a window of its own, so the form's handlers have to move, show and hide it along with the form
 * and the lyrics page. It can be absent, and its users test for that.
 */
#include "program/settings/settings_window.h"

#include <stdlib.h>

#include "common/config.h"
#include "common/config_keys.h"
#include "common/paths.h"
#include "modules/contract/names.h"
#include "modules/lyricon/line/lumen_line_window.h"
#include "program/settings/core/preview_text.h"

namespace quavio::settings {

namespace {

using forms::Rect;

// Positions of the colour slots' keys and defaults, slot 1 first.
struct ColourKey {
    const char* key;
    int fallback;
};
// The index is the slot number minus one: 0 to 2 are the normal text's two colours and outline, 3
// to 5 the highlight's. StylePreview and SaveLyricsColours rely on this split.
constexpr ColourKey kColourKeys[kColourSlots] = {
    {cfg::kTextColour1, cfg::kTextColour1Default}, {cfg::kTextColour2, cfg::kTextColour2Default},
    {cfg::kTextOutline, cfg::kTextOutlineDefault}, {cfg::kHighColour1, cfg::kHighColour1Default},
    {cfg::kHighColour2, cfg::kHighColour2Default}, {cfg::kHighOutline, cfg::kHighOutlineDefault},
};

// The order gives the page numbers, from 1, that Create uses for its BuildPage calls and that the
// configuration stores.
constexpr const char* kPageNames[kPageCount] = {"常规设置", "下载设置", "热键设置", "歌词设置", "软件更新"};
constexpr const char* kFontNames[] = {"微软雅黑", "黑体", "宋体", "楷体"};
// ApplyLyricsFont compares the chosen text with these strings, so a renamed style has to change
// there too. The position is what gets stored, so the order matters as well.
constexpr const char* kFontStyles[] = {"常规", "粗体", "倾斜", "下划线"};
constexpr const char* kGradients[] = {"无渐变", "双行渐变", "三行渐变"};

// The hotkey rows in the page's order: label and index into kHotkeyKeys.
struct HotkeyRow {
    const char* label;
    int key;
};
// The last two rows are crossed on purpose of layout: the ninth row shows action 9 and the tenth
// action 8.
constexpr HotkeyRow kHotkeyRows[10] = {
    {"播放/暂停", 0}, {"上一首", 1}, {"下一首", 2}, {"快进", 3}, {"快退", 4},
    {"增大音量", 5}, {"减小音量", 6}, {"静音", 7}, {"显示/隐藏桌面歌词", 9}, {"锁定/解锁桌面歌词", 8},
};

// Page geometry (page coordinates).
constexpr int kComboHeight = 26;
constexpr int kPagesLeft = 160;
constexpr int kPagesTop = 52;
// Private to the form: ShowPreview posts it and the form's on_message handler answers it with
// another Render.
constexpr UINT kMsgRenderPreview = WM_APP + 0x51;

int Flag(bool on) { return on ? 1 : 0; }

forms::Font HeadingFont() {
    forms::Font f;
    f.size = 14.0f;
    f.bold = true;
    return f;
}

}  // namespace

SettingsWindow::SettingsWindow(SettingsDeps deps) : deps_(std::move(deps)) {
    // The interval is set only when the pointer enters the palette; until then the timer has just
    // its callback.
    picker_watch_.on_tick = [this] { OnPickerWatchTick(); };
}

SettingsWindow::~SettingsWindow() { Destroy(); }

bool SettingsWindow::IsLoaded() const { return c_.form.IsCreated() && c_.form.IsLoaded(); }

// The label is held through a unique_ptr, so the returned reference stays valid when the list
// grows and moves its elements.
forms::Label& SettingsWindow::Text(HWND parent, const Rect& r, const std::string& text, bool heading) {
    c_.texts.push_back(std::make_unique<forms::Label>());
    forms::Label& label = *c_.texts.back();
    label.Create(parent, r, text);
    if (heading) {
        label.SetFont(HeadingFont());
        label.SetTextColor(forms::ColorrefFromArgb(forms::palette::kAccent));
    }
    return label;
}

void SettingsWindow::Separator(HWND parent, int y) {
    c_.separators.push_back(std::make_unique<forms::Label>());
    forms::Label& line = *c_.separators.back();
    line.Create(parent, {10, y, 1000, 1}, "");
    line.SetLine(true);
    line.SetBackColor(0x000000, 100);
}

void SettingsWindow::BuildPage1(HWND p) {
    Text(p, {10, 4, 200, 24}, "启动时", true);
    Separator(p, 30);
    c_.auto_play.Create(p, {24, 40, 200, 24}, "自动播放歌曲");
    c_.restore_position.Create(p, {240, 40, 220, 24}, "恢复退出时窗口位置");

    Text(p, {10, 76, 200, 24}, "点击关闭时", true);
    Separator(p, 102);
    c_.to_tray.Create(p, {24, 112, 240, 24}, "最小化到系统托盘,不退出程序", 1);
    c_.exit_program.Create(p, {280, 112, 120, 24}, "退出程序", 1);

    Text(p, {10, 148, 200, 24}, "文件关联", true);
    Separator(p, 174);
    c_.default_player.Create(p, {24, 184, 200, 24}, "设置为默认播放器");
    c_.default_player.on_change = [this](bool checked) {
        // The box ends on the callback's result and not on the click, so a registration that
        // failed clears the tick again.
        if (deps_.set_default_player) c_.default_player.SetChecked(deps_.set_default_player(checked));
    };

    Text(p, {10, 220, 200, 24}, "透明度", true);
    Separator(p, 246);
    Text(p, {24, 256, 80, 24}, "窗口透明度");
    c_.window_alpha.Create(p, {110, 256, 320, 24}, 0, 255);
    // Takes effect on the main window while the slider moves; the position is stored only by
    // SaveSettings.
    c_.window_alpha.on_change = [this](int position) {
        if (deps_.set_main_transparency) deps_.set_main_transparency(position);
    };
    Text(p, {24, 292, 80, 24}, "列表透明度");
    c_.list_alpha.Create(p, {110, 292, 320, 24}, 0, 255);
    c_.list_alpha.on_change = [this](int position) {
        // The seek list and the playlist are separate modules, and both get the same position.
        CallModule(names::kSeeklistDll, names::kSeekAlpha, position);
        CallModule(names::kPlaylistDll, names::kListAlpha, position);
    };
}

void SettingsWindow::BuildPage2(HWND p) {
    Text(p, {10, 4, 200, 24}, "目录设置", true);
    Separator(p, 30);
    const char* labels[3] = {"下载目录", "歌词目录", "缓存目录"};
    forms::Edit* edits[3] = {&c_.download_dir, &c_.lyrics_dir, &c_.cache_dir};
    for (int i = 0; i < 3; ++i) {
        // Rows lie 40 apart: 44, 84 and 124.
        const int y = 44 + i * 40;
        Text(p, {24, y, 70, 28}, labels[i]);
        edits[i]->Create(p, {96, y, 318, 28});
        c_.change_dir[i].Create(p, {424, y, 90, 28}, "更改目录");
    }
    c_.choose_quality.Create(p, {24, 170, 260, 24}, "是否显示选择音质窗口");
}

void SettingsWindow::BuildPage3(HWND p) {
    Text(p, {10, 4, 200, 24}, "热键设置", true);
    Separator(p, 30);
    for (int i = 0; i < 10; ++i) {
        // Five rows to a column: i = 7 gives column 1, row 2, so x = 24 + 256 = 280 and y = 42 +
        // 76 = 118.
        const int column = i / 5, row = i % 5;
        const int x = 24 + column * 256, y = 42 + row * 38;
        Text(p, {x, y, 124, 28}, kHotkeyRows[i].label);
        // Stored under the action's index, not the row's: row 8 fills hotkeys[9]. Loading and
        // saving index the edits by action.
        c_.hotkeys[kHotkeyRows[i].key].Create(p, {x + 126, y, 118, 28});
    }
    c_.hotkeys_on.Create(p, {24, 236, 200, 24}, "热键生效");
    // The texts and the switch are stored before the callback runs, so a callback that reads the
    // configuration finds the new values.
    c_.hotkeys_on.on_change = [this](bool checked) {
        SaveHotkeys();
        if (deps_.set_hotkeys_enabled) deps_.set_hotkeys_enabled(Flag(checked));
    };
}

void SettingsWindow::BuildPage4(HWND p) {
    Text(p, {10, 4, 200, 24}, "字体设置", true);
    Separator(p, 30);
    Text(p, {24, 40, 36, 26}, "大小");
    c_.font_size.Create(p, {60, 40, 90, kComboHeight});
    Text(p, {170, 40, 36, 26}, "样式");
    c_.font_style.Create(p, {206, 40, 100, kComboHeight});
    Text(p, {326, 40, 36, 26}, "字体");
    c_.font_name.Create(p, {362, 40, 120, kComboHeight});
    // One handler serves all three boxes, because ApplyLyricsFont reads the whole font from the
    // controls anyway.
    for (forms::ComboBox* combo : {&c_.font_size, &c_.font_style, &c_.font_name})
        combo->on_selection_change = [this](int) { ApplyLyricsFont(); };

    Text(p, {10, 76, 200, 24}, "字体设置", true);
    Separator(p, 102);
    Text(p, {24, 112, 120, 26}, "普通歌词渐变模式");
    c_.gradient_normal.Create(p, {146, 112, 100, kComboHeight});
    Text(p, {266, 112, 120, 26}, "高亮歌词渐变模式");
    c_.gradient_high.Create(p, {388, 112, 100, kComboHeight});
    for (forms::ComboBox* combo : {&c_.gradient_normal, &c_.gradient_high})
        combo->on_selection_change = [this](int) { ApplyLyricsColours(); };

    // Two rows of three colour combos, each with its colour label beside it.
    const char* headings[2] = {"普通歌词颜色", "高亮歌词颜色"};
    const char* first[2] = {"普通颜色", "高亮颜色"};
    for (int row = 0; row < 2; ++row) {
        // The second row starts at 148 + 72 = 220, which puts its combos at y = 256. The preview's
        // position is worked out from that row.
        const int top = 148 + row * 72;
        Text(p, {10, top, 200, 24}, headings[row], true);
        Separator(p, top + 26);
        const int y = top + 36;
        Text(p, {24, y, 60, 26}, first[row]);
        Text(p, {272, y, 60, 26}, "边框颜色");
        const int xs[3] = {86, 170, 334};
        for (int k = 0; k < 3; ++k) {
            // Slots count from 0 here and from 1 in OpenColourPicker: the highlight outline (row
            // 1, k 2) is index 5 and is passed as 6.
            const int slot = row * 3 + k;
            c_.colour_combo[slot].Create(p, {xs[k], y, 50, kComboHeight});
            c_.colour_combo[slot].on_drop_down = [this, slot] {
                OpenColourPicker(slot + 1);
                return true;
            };
            // The swatch's text colour is the slot's value itself: LoadSettings and OnColourChosen
            // set it, and the preview and the saving code read it back.
            c_.colour_label[slot].Create(p, {xs[k] + 54, y + 3, 22, 20}, "");
            c_.colour_label[slot].SetSwatch(true);
        }
    }
    c_.lock_lyrics.Create(p, {24, 300, 130, 24}, "锁定桌面歌词");
    // Written at once, without waiting for OK or Apply.
    c_.lock_lyrics.on_change = [](bool checked) { WriteLyricsInt(cfg::kLocked, Flag(checked)); };

    c_.picker.Create(p, {0, 0, forms::ColourPalette::kWidth, forms::ColourPalette::kHeight});
    c_.picker.Hide();
    c_.picker.on_colour_chosen = [this](uint32_t colour) { OnColourChosen(colour); };
    // While the flag is set, a mouse-down reported by the form does not hide the palette. The
    // timer then checks every 100 ms whether the pointer has left, and clears the flag.
    c_.picker.on_mouse_enter = [this] {
        over_picker_ = true;
        picker_watch_.SetInterval(100);
    };
}

void SettingsWindow::BuildPage5(HWND p) {
    Text(p, {10, 4, 200, 24}, "软件更新", true);
    Separator(p, 30);
    Text(p, {24, 44, 80, 24}, "当前版本:");
    c_.version.Create(p, {104, 44, 200, 24}, "V 0.1");
    Text(p, {24, 76, 80, 24}, "更新时间:");
    c_.version_date.Create(p, {104, 76, 300, 24}, "2016年10月13日 大概20:32发");
}

// Builds the form and its controls and sets the handlers; false when the form or its host cannot
// be made. The preview and the stored values come later, in on_created, so Show calls Load only
// after this has succeeded.
bool SettingsWindow::Create() {
    forms::FormSpec spec;
    spec.caption = "设置";
    spec.bounds = {0, 0, kWidth, kHeight};
    spec.centred = true;
    spec.owner = deps_.owner ? deps_.owner() : nullptr;
    if (!c_.form.Create(spec) || !c_.host.Create(c_.form)) return false;
    c_.host.SetTitle("设置");
    const HWND h = c_.host.hwnd();

    c_.list_caption.Create(h, {18, 50, 130, 24}, "基本设置");
    c_.list_caption.SetTextColor(forms::ColorrefFromArgb(forms::palette::kTextDim));
    c_.page_list.Create(h, {10, 78, 140, 310});
    c_.page_list.SetNavigationStyle(true);
    c_.page_list.SetItemHeight(36);
    c_.page_list.on_selection_change = [this](int position) { OnPageSelected(position); };
    c_.page_list.on_mouse_enter = [this] { c_.form.SetCursor(forms::CursorKind::kHand); };
    c_.page_list.on_mouse_leave = [this] { c_.form.SetCursor(forms::CursorKind::kArrow); };

    c_.pages.Create(h, {kPagesLeft, kPagesTop, kWidth - kPagesLeft - 10, 340});
    for (const char* name : kPageNames) c_.pages.AddPage(name);
    BuildPage1(c_.pages.Page(1));
    BuildPage2(c_.pages.Page(2));
    BuildPage3(c_.pages.Page(3));
    BuildPage4(c_.pages.Page(4));
    BuildPage5(c_.pages.Page(5));

    c_.ok.Create(h, {kWidth - 290, kHeight - 48, 84, 32}, "确定", forms::ButtonStyle::kAccent);
    c_.cancel.Create(h, {kWidth - 196, kHeight - 48, 84, 32}, "取消");
    c_.apply.Create(h, {kWidth - 102, kHeight - 48, 84, 32}, "应用");
    c_.ok.on_click = [this] { SaveAndHide(); };
    c_.cancel.on_click = [this] { Hide(); };
    c_.apply.on_click = [this] { SaveSettings(); };
    // Whichever caption button is pressed, the settings are saved, as with OK; only the cancel
    // button hides without saving.
    c_.host.on_caption_button = [this](int) { SaveAndHide(); };
    // Alt+F4 and the task bar close like the title-bar button: the window
    // and its controls live until the program exits.
    c_.form.on_closing = [this] {
        SaveAndHide();
        return false;
    };

    c_.form.on_created = [this] {
        // The list needs its entries before LoadSettings selects the stored page in it.
        for (const char* name : kPageNames) c_.page_list.AddItem(name);
        // The settings wear the main window's skin.
        if (deps_.skin_picture) {
            const std::vector<uint8_t> picture = deps_.skin_picture();
            if (!picture.empty()) c_.host.SetBackgroundPicture(picture);
        }
        // Runs before the preview exists, so a page change it causes finds preview_ null and
        // leaves the preview alone. StylePreview below needs the colours and gradients loaded
        // here.
        LoadSettings();
        lyricon::LumenModuleInit();
        preview_ = std::make_unique<lyricon::LumenLineWindow>();
        preview_->Create(c_.form.hwnd(), kPreviewWidth, kPreviewHeight);
        // Without a live preview window the pointer is dropped, which turns the other preview
        // methods into no-ops, and a plain label takes its place. In page coordinates that is x =
        // 24 + 130 + 10 = 164 and y = 256 + 26 + 3 = 285.
        if (!preview_->IsAlive()) {
            preview_.reset();
            c_.preview_placeholder.Create(c_.pages.Page(kLyricsPage),
                                          {c_.lock_lyrics.Left() + c_.lock_lyrics.Width() + 10,
                                           c_.colour_combo[3].Top() + kComboHeight + 3, kPreviewWidth,
                                           kPreviewHeight},
                                          "高亮歌词  普通歌词");
            return;
        }
        preview_->Hide();
        preview_->SetTopmost(true);
        preview_->SetDragAnywhere(false);
        // Placed while still hidden, so it does not first appear somewhere else.
        MovePreview();
        if (c_.pages.Current() == kLyricsPage)
            SetPreviewText();
        else
            preview_->SetText("", 0);
        preview_->SetFont("微软雅黑", 30, true, false, false);
        StylePreview();
    };
    c_.form.on_shown = [this] {
        if (c_.pages.Current() == kLyricsPage) ShowPreview();
    };
    c_.form.on_hidden = [this] {
        if (preview_) preview_->Hide();
    };
    // The preview is positioned in screen coordinates and does not move with the form by itself.
    c_.form.on_moved = [this](int, int) { MovePreview(); };
    c_.form.on_message = [this](UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != kMsgRenderPreview) return std::nullopt;
        // Once more after the window is mapped: Wine may drop the first picture.
        if (preview_ && c_.pages.Current() == kLyricsPage) preview_->Render();
        return 0;
    };
    c_.form.on_key_down = [this](int key, int modifiers) { return OnHotkeyKeyDown(key, modifiers); };
    // A click on the form beside the open palette dismisses it.
    c_.form.on_mouse_down = [this](int, int) {
        if (!over_picker_) c_.picker.Hide();
    };
    return true;
}

// Creates the window at the first call; if that fails nothing is shown, and the next call tries
// again while the form does not exist. A window that is already visible keeps its unsaved edits,
// because the stored values are loaded only when it was hidden.
void SettingsWindow::Show(int page) {
    if (!c_.form.IsCreated()) {
        if (!Create()) return;
        c_.form.Load(false);
    } else if (!c_.form.IsVisible()) {
        // Every showing starts from what is stored, whatever was left in
        // the controls when the window was hidden.
        LoadSettings();
        // The update reply may have arrived since the last showing, so the text is chosen anew.
        if (c_.pages.Current() == kLyricsPage) SetPreviewText();
        StylePreview();
    }
    // Any other number, such as 0, keeps the current page, which after a reload is the stored one.
    if (page >= 1 && page <= kPageCount) {
        c_.pages.SetCurrent(page);
        c_.page_list.SetSelection(page);
        OnPageSelected(page);
    }
    c_.form.Show();
    c_.form.BringToTop();
    // Needed again here: the call made through OnPageSelected returns early while the form is
    // still hidden.
    if (c_.pages.Current() == kLyricsPage) ShowPreview();
}

void SettingsWindow::ShowPreview() {
    if (!preview_ || !c_.form.IsVisible()) return;
    preview_->Show();
    // Raising the form must not bury the preview, and a layered window that
    // was hidden may come back without its picture.
    preview_->SetTopmost(true);
    preview_->Render();
    // Posted and not sent, so the second Render runs from the message loop after this call has
    // returned.
    PostMessageW(c_.form.hwnd(), kMsgRenderPreview, 0, 0);
}

// The preview needs no call here, since the form's on_hidden handler hides it.
void SettingsWindow::Hide() {
    c_.picker.Hide();
    c_.form.Hide();
}

void SettingsWindow::SaveAndHide() {
    SaveSettings();
    Hide();
}

// SaveSettings writes the lock state from this box, so a lock set elsewhere has to tick it, or the
// next save would undo that lock.
void SettingsWindow::CheckLockBox() { c_.lock_lyrics.SetChecked(true); }

// May run more than once, as both the shell's destroy function and the destructor lead here. The
// timer stops first because its tick uses the palette's window, and the preview goes before the
// form whose handle it was created with.
void SettingsWindow::Destroy() {
    picker_watch_.Stop();
    if (preview_) {
        preview_->Destroy();
        preview_.reset();
    }
    if (c_.form.IsCreated()) c_.form.Destroy();
}

// Keeps the preview and the palette tied to the lyrics page. ShowPreview does nothing while the
// form is hidden, so selecting a page early is harmless.
void SettingsWindow::OnPageSelected(int position) {
    c_.pages.SetCurrent(position);
    if (position == kLyricsPage) {
        SetPreviewText();
        ShowPreview();
    } else {
        c_.picker.Hide();
        if (preview_) preview_->Hide();
    }
}

void SettingsWindow::SetPreviewText() {
    if (!preview_) return;
    // Without the callback an empty list is passed, which selects the built-in sample.
    const PreviewText t = PreviewTextFor(deps_.update_lines ? deps_.update_lines() : std::vector<std::string>{});
    preview_->SetText(t.text, t.percent);
}

void SettingsWindow::MovePreview() {
    if (!preview_) return;
    const Rect w = c_.form.Bounds();
    // Adds up the offsets of form, page area and control. With the form at (100, 100) and the
    // combo 26 high, x = 100 + 160 + 24 + 130 + 10 = 424 and y = 100 + 52 + 256 + 26 + 3 = 437.
    const int x = w.x + c_.pages.Left() + c_.lock_lyrics.Left() + c_.lock_lyrics.Width() + 10;
    const int y = w.y + c_.pages.Top() + c_.colour_combo[3].Top() + c_.colour_combo[3].Height() + 3;
    preview_->Move(x, y, kPreviewWidth, kPreviewHeight);
}

void SettingsWindow::LoadSettings() {
    const auto window_int = [](const char* key, int fallback) { return ReadConfigInt(cfg::kWindow, key, fallback); };
    c_.auto_play.SetChecked(window_int(cfg::kAutoPlay, cfg::kAutoPlayDefault) == 1);
    c_.restore_position.SetChecked(window_int(cfg::kRestorePos, cfg::kRestorePosDefault) == 1);
    const bool exits = window_int(cfg::kExitOnClose, cfg::kExitOnCloseDefault) == 1;
    // One stored flag drives both choices, so exactly one of them ends up ticked.
    c_.exit_program.SetChecked(exits);
    c_.to_tray.SetChecked(!exits);
    c_.choose_quality.SetChecked(window_int(cfg::kChooseQuality, cfg::kChooseQualityDefault) == 1);
    // The registry's answer wins over the stored flag, since the association can change outside
    // this window. The flag counts only when there is no callback.
    c_.default_player.SetChecked(deps_.is_default_player
                                     ? deps_.is_default_player()
                                     : window_int(cfg::kDefaultPlayer, Flag(c_.default_player.IsChecked())) == 1);
    c_.hotkeys_on.SetChecked(ReadConfigInt(cfg::kHotkeys, cfg::kHotkeysOn, cfg::kHotkeysOnDefault) == 1);

    int page = window_int(cfg::kCurrentPage, cfg::kCurrentPageDefault);
    // A stored page outside 1 to 5 falls back to the first.
    if (page < 1 || page > kPageCount) page = 1;
    c_.pages.SetCurrent(page);
    c_.page_list.SetSelection(page);

    c_.lock_lyrics.SetChecked(ReadLyricsInt(cfg::kLocked, cfg::kLockedDefault) == 1);
    c_.window_alpha.SetPosition(window_int(cfg::kWindowAlpha, cfg::kWindowAlphaDefault));
    c_.list_alpha.SetPosition(window_int(cfg::kListAlpha, cfg::kListAlphaDefault));

    const std::string folder = DataRoot();
    // The joined default path is a temporary that lives until the end of the whole call, so the
    // pointer stays valid while the value is read.
    c_.download_dir.SetText(ReadConfigText(cfg::kWindow, cfg::kDownloadDir, (folder + cfg::kDownloadDirTail).c_str()));
    c_.lyrics_dir.SetText(ReadConfigText(cfg::kWindow, cfg::kLyricsDir, (folder + cfg::kLyricsDirTail).c_str()));
    c_.cache_dir.SetText(ReadConfigText(cfg::kWindow, cfg::kCacheDir, (folder + cfg::kCacheDirTail).c_str()));

    for (int i = 0; i < 10; ++i)
        c_.hotkeys[i].SetText(
            ReadConfigText(cfg::kHotkeys, cfg::kHotkeyKeys[i].key, cfg::kHotkeyKeys[i].default_text));

    for (forms::ComboBox* combo : {&c_.gradient_normal, &c_.gradient_high}) {
        // This method runs again for later showings, so each list is emptied first or its entries
        // would double.
        combo->Clear();
        for (int i = 0; i < 3; ++i) combo->AddItem(kGradients[i], i);
    }
    c_.font_size.Clear();
    // Sixteen entries, 50 down to 20 in steps of 2, each carrying its size as its value.
    for (int size = 50; size >= 20; size -= 2) c_.font_size.AddItem(std::to_string(size), size);
    c_.font_style.Clear();
    for (const char* style : kFontStyles) c_.font_style.AddItem(style);
    c_.font_name.Clear();
    for (const char* name : kFontNames) c_.font_name.AddItem(name);

    for (int slot = 0; slot < kColourSlots; ++slot)
        c_.colour_label[slot].SetTextColor(uint32_t(ReadLyricsInt(kColourKeys[slot].key, kColourKeys[slot].fallback)));
    c_.gradient_normal.SetSelection(ReadLyricsInt(cfg::kTextGradient, cfg::kTextGradientDefault));
    c_.gradient_high.SetSelection(ReadLyricsInt(cfg::kHighGradient, cfg::kHighGradientDefault));

    c_.font_name.SetSelection(ReadLyricsInt(cfg::kFontName, cfg::kFontNameDefault));
    const int size_item = ReadLyricsInt(cfg::kFontSizeItem, cfg::kFontSizeItemDefault);
    c_.font_size.SetSelection(size_item);
    // The chosen entry takes on the stored size, so a size outside the list, such as 33, is shown
    // and survives the next save. Text and value both change, because SaveLyricsFont reads the
    // text and ApplyLyricsFont the value. If the stored position was not accepted, no entry is
    // altered.
    if (c_.font_size.Selection() == size_item) {
        const int size = ReadLyricsInt(cfg::kFontSize, cfg::kFontSizeDefault);
        c_.font_size.SetItemText(size_item, std::to_string(size));
        c_.font_size.SetItemValue(size_item, size);
    }
    c_.font_style.SetSelection(ReadLyricsInt(cfg::kFontStyle, cfg::kFontStyleDefault));
}

void SettingsWindow::SaveHotkeys() {
    // Action order; an empty edit stays an empty value, not a deleted key.
    for (const HotkeyRow& row : kHotkeyRows) {
        // The action index picks both the key and the edit, so the crossed rows affect only the
        // order of writing.
        const int i = row.key;
        Config().WriteText(cfg::kHotkeys, cfg::kHotkeyKeys[i].key, c_.hotkeys[i].Text());
    }
    WriteConfigInt(cfg::kHotkeys, cfg::kHotkeysOn, Flag(c_.hotkeys_on.IsChecked()));
}

// Stores every setting, whether or not it was changed. The lyrics module is not called here:
// ApplyLyricsFont and ApplyLyricsColours have already told it at the moment of each change.
void SettingsWindow::SaveSettings() {
    const auto window_int = [](const char* key, int value) { WriteConfigInt(cfg::kWindow, key, value); };
    window_int(cfg::kAutoPlay, Flag(c_.auto_play.IsChecked()));
    window_int(cfg::kRestorePos, Flag(c_.restore_position.IsChecked()));
    window_int(cfg::kExitOnClose, Flag(c_.exit_program.IsChecked()));
    window_int(cfg::kDefaultPlayer, Flag(c_.default_player.IsChecked()));
    // The page open now is the one LoadSettings returns to.
    window_int(cfg::kCurrentPage, c_.pages.Current());
    WriteLyricsInt(cfg::kLocked, Flag(c_.lock_lyrics.IsChecked()));
    window_int(cfg::kChooseQuality, Flag(c_.choose_quality.IsChecked()));
    window_int(cfg::kWindowAlpha, c_.window_alpha.Position());
    window_int(cfg::kListAlpha, c_.list_alpha.Position());
    WriteConfigText(cfg::kWindow, cfg::kDownloadDir, c_.download_dir.Text());
    WriteConfigText(cfg::kWindow, cfg::kLyricsDir, c_.lyrics_dir.Text());
    WriteConfigText(cfg::kWindow, cfg::kCacheDir, c_.cache_dir.Text());
    SaveHotkeys();
    SaveLyricsColours();
    SaveLyricsFont();
    // The hotkeys the window shows are the ones that work from now on.
    if (deps_.set_hotkeys_enabled) deps_.set_hotkeys_enabled(Flag(c_.hotkeys_on.IsChecked()));
}

void SettingsWindow::ApplyLyricsFont() {
    const std::string name = c_.font_name.Text();
    const int size = c_.font_size.ItemValue(c_.font_size.Selection());
    const std::string style = c_.font_style.Text();
    // The boxes allow one style at a time, so at most one of the three flags is true; the regular
    // style leaves them all false.
    if (preview_) preview_->SetFont(name, size, style == "粗体", style == "倾斜", style == "下划线");
    // The module call below carries no font data, so the configuration is written before it.
    SaveLyricsFont();
    CallModule(names::kLyriconDll, names::kLyrSetFont);
}

void SettingsWindow::SaveLyricsFont() {
    // Position and size are both kept, because LoadSettings puts the size back into the entry at
    // that position. atoi yields 0 if the box has no text.
    WriteLyricsInt(cfg::kFontSizeItem, c_.font_size.Selection());
    WriteLyricsInt(cfg::kFontSize, atoi(c_.font_size.Text().c_str()));
    WriteLyricsInt(cfg::kFontStyle, c_.font_style.Selection());
    WriteLyricsInt(cfg::kFontName, c_.font_name.Selection());
}

// Works from the controls and not from the configuration, so it shows choices that are not saved
// yet. Gradients are passed as the selection minus one: position 1 becomes 0.
void SettingsWindow::StylePreview() {
    if (!preview_) return;
    uint32_t colour[kColourSlots];
    for (int slot = 0; slot < kColourSlots; ++slot) colour[slot] = c_.colour_label[slot].TextColor();
    preview_->SetHighlightStyle(colour[3], colour[4], int32_t(colour[5]), c_.gradient_high.Selection() - 1);
    preview_->SetNormalStyle(colour[0], colour[1], int32_t(colour[2]), c_.gradient_normal.Selection() - 1);
    preview_->Render();
}

void SettingsWindow::ApplyLyricsColours() {
    StylePreview();
    // As with the font, the colours are stored before the module is told, since that call passes
    // none.
    SaveLyricsColours();
    CallModule(names::kLyriconDll, names::kLyrSetColours);
}

void SettingsWindow::SaveLyricsColours() {
    for (int slot = 0; slot < 3; ++slot)
        WriteLyricsInt(kColourKeys[slot].key, int32_t(c_.colour_label[slot].TextColor()));
    WriteLyricsInt(cfg::kTextGradient, c_.gradient_normal.Selection());
    for (int slot = 3; slot < kColourSlots; ++slot)
        WriteLyricsInt(kColourKeys[slot].key, int32_t(c_.colour_label[slot].TextColor()));
    WriteLyricsInt(cfg::kHighGradient, c_.gradient_high.Selection());
}

void SettingsWindow::OpenColourPicker(int slot) {
    if (slot < 1 || slot > kColourSlots) return;
    forms::ComboBox& combo = c_.colour_combo[slot - 1];
    c_.form.Focus();
    // Remembered for OnColourChosen, which is given only the colour.
    slot_ = slot;
    const int w = forms::ColourPalette::kWidth, h = forms::ColourPalette::kHeight;
    int x, y;
    // An outline combo opens the palette to its left, level with its own lower edge. The others
    // open it to their right, level with the lower edge of their row's outline combo: slot 1 gives
    // x = 86 + 50 = 136 and a bottom at 184 + 26 = 210.
    if (slot == 3 || slot == 6) {
        x = combo.Left() - w;
        y = combo.Top() + combo.Height() - h;
    } else {
        const forms::ComboBox& outline = c_.colour_combo[slot <= 2 ? 2 : 5];
        x = combo.Left() + combo.Width();
        y = outline.Top() + outline.Height() - h;
    }
    c_.picker.SetColour(c_.colour_label[slot - 1].TextColor());
    c_.picker.Popup(x, y);
}

void SettingsWindow::OnPickerWatchTick() {
    POINT p{};
    GetCursorPos(&p);
    RECT r{};
    GetWindowRect(c_.picker.hwnd(), &r);
    // Both the pointer and the rectangle are in screen coordinates, and a pointer right on the
    // edge still counts as inside. Once it is outside, the watch ends itself until the next entry.
    if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom) {
        over_picker_ = false;
        picker_watch_.Stop();
    }
}

void SettingsWindow::OnColourChosen(uint32_t colorref) {
    const uint32_t now = deps_.clock ? deps_.clock() : uint32_t(GetTickCount());
    // Choices less than 30 ms after the last accepted one are dropped, which limits how often
    // settings are written and the module called. The unsigned difference survives the clock's
    // wrap: 0x10 - 0xFFFFFFF0 is 32. has_choice_ lets the first choice through whatever the clock
    // says.
    if (has_choice_ && now - last_choice_ < 30) return;
    has_choice_ = true;
    last_choice_ = now;
    // The mask keeps the three colour bytes. slot_ is set by OpenColourPicker, which has already
    // checked its range.
    c_.colour_label[slot_ - 1].SetTextColor(colorref & 0xFFFFFF);
    ApplyLyricsColours();
}

bool SettingsWindow::OnHotkeyKeyDown(int key, int state) {
    forms::Edit* focused = nullptr;
    for (forms::Edit& edit : c_.hotkeys)
        if (edit.HasFocus()) focused = &edit;
    // Called even when no hotkey box has the focus, so the capture's last text moves on with every
    // key.
    const std::optional<std::string> text = capture_.OnKeyDown(key, state);
    if (text && focused) focused->SetText(*text);
    if (!focused) return false;
    // Tab moves on; Backspace and Delete alone edit the box, so a hotkey can
    // be cleared. Every other key belongs to the capture.
    if (key == VK_TAB) return false;
    if (state == 0 && (key == VK_BACK || key == VK_DELETE)) return false;
    return true;
}

// Does nothing when no module table was supplied, so callers need not test for it.
void SettingsWindow::CallModule(const char* dll, const char* name) {
    if (deps_.modules) deps_.modules->Call(dll, name);
}

void SettingsWindow::CallModule(const char* dll, const char* name, int32_t value) {
    if (deps_.modules) deps_.modules->Call(dll, name, value);
}

}  // namespace quavio::settings
