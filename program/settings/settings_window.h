// The settings window: a page list on the left, five pages on the right
// (general, downloads, hotkeys, lyrics with a live preview, update), and
// OK / Cancel / Apply. It edits data\config.ini; its live controls act at
// once on the main window, the list modules, Lyricon and the hotkeys.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/binder.h"
#include "platform/forms/forms.h"
#include "program/settings/core/hotkey_capture.h"

namespace quavio::lyricon {
class LumenLineWindow;
}

namespace quavio::settings {

// What the window needs of the program.
struct SettingsDeps {
    Binder* modules = nullptr;  // Lyricon, Seeklist and 播放列表 by name
    std::function<HWND()> owner;
    std::function<void(int transparency)> set_main_transparency;
    std::function<void(int enable)> set_hotkeys_enabled;
    // Registers or unregisters the player; gives whether it is registered
    // afterwards, which the box then shows.
    std::function<bool(bool checked)> set_default_player;
    // Whether the player is registered now (the box shows it on every show);
    // without it the box shows the stored 设置默认播放器 flag.
    std::function<bool()> is_default_player;
    std::function<std::vector<std::string>()> update_lines;
    // The main window's custom skin picture (empty for the kit's own look).
    std::function<std::vector<uint8_t>()> skin_picture;
    std::function<uint32_t()> clock;  // milliseconds
};

constexpr int kWidth = 695;
constexpr int kHeight = 447;
constexpr int kPageCount = 5;
constexpr int kLyricsPage = 4;
constexpr int kColourSlots = 6;
constexpr int kPreviewWidth = 360;
constexpr int kPreviewHeight = 48;

// The controls, named after the window's design (列表框EX1, 选择夹EX1, ...).
struct SettingsControls {
    forms::Form form;
    forms::SkinHost host;                 // 窗口EX1
    forms::Label list_caption;            // "基本设置"
    forms::ListBox page_list;             // 列表框EX1
    forms::PageContainer pages;           // 选择夹EX1
    forms::Button ok, cancel, apply;      // 按钮_确定, 按钮_取消, 按钮_应用
    std::vector<std::unique_ptr<forms::Label>> texts;       // headings and row labels
    std::vector<std::unique_ptr<forms::Label>> separators;  // 标签_分割1..11

    // Page 1
    forms::CheckBox auto_play;        // 选择框_自动播放歌曲
    forms::CheckBox restore_position; // 选择框_恢复窗口位置
    forms::RadioButton to_tray;       // 单选框_最小化到托盘
    forms::RadioButton exit_program;  // 单选框_退出程序
    forms::CheckBox default_player;   // 选择框_设置为默认播放器
    forms::Slider window_alpha;       // 滑块条_透明度
    forms::Slider list_alpha;         // 滑块条_Seeklist透明
    // Page 2
    forms::Edit download_dir, lyrics_dir, cache_dir;  // 编辑框_下载目录 / 歌词目录 / 缓存目录
    forms::Button change_dir[3];                      // 超级按钮EX1..3 (no action)
    forms::CheckBox choose_quality;                   // 选择框_是否显示选择音质窗口
    // Page 3: in the order of the [热键] keys (播放暂停 ... 显示隐藏歌词)
    forms::Edit hotkeys[10];
    forms::CheckBox hotkeys_on;  // 选择框_热键
    // Page 4
    forms::ComboBox font_size, font_style, font_name;  // 组合框_字体大小 / 字体样式 / 字体名称
    forms::ComboBox gradient_normal, gradient_high;    // 组合框_渐变模式_普通 / _高亮
    forms::ComboBox colour_combo[kColourSlots];        // slots 1..6 at 0..5
    forms::Label colour_label[kColourSlots];           // 标签_文本颜色_普通 ... 标签_边框_高亮
    forms::CheckBox lock_lyrics;                       // 选择框_锁定桌面歌词
    forms::ColourPalette picker;                       // 选色板EX1
    forms::Label preview_placeholder;                  // only when no preview window exists
    // Page 5
    forms::Label version, version_date;  // 标签_版本号, 标签_版本号1
};

class SettingsWindow {
public:
    explicit SettingsWindow(SettingsDeps deps);
    ~SettingsWindow();
    SettingsWindow(const SettingsWindow&) = delete;
    SettingsWindow& operator=(const SettingsWindow&) = delete;

    bool IsLoaded() const;
    // Creates and loads the window on first use, then shows it; a page of
    // 1..5 is selected as if the user chose it, 0 keeps the page.
    void Show(int page);
    // The lock box checked without its change event.
    void CheckLockBox();
    void Destroy();

    // The steps the window's events run.
    void LoadSettings();
    void SaveSettings();
    void SaveHotkeys();
    void OnPageSelected(int position);
    bool OnHotkeyKeyDown(int key, int state);
    void ApplyLyricsFont();
    void ApplyLyricsColours();
    void OpenColourPicker(int slot);
    void OnColourChosen(uint32_t colorref);
    void OnPickerWatchTick();

    SettingsControls& controls() { return c_; }
    lyricon::LumenLineWindow* preview() { return preview_.get(); }
    int current_slot() const { return slot_; }
    bool mouse_over_picker() const { return over_picker_; }
    forms::Timer& picker_watch() { return picker_watch_; }

private:
    bool Create();
    void BuildPage1(HWND page);
    void BuildPage2(HWND page);
    void BuildPage3(HWND page);
    void BuildPage4(HWND page);
    void BuildPage5(HWND page);
    forms::Label& Text(HWND parent, const forms::Rect& r, const std::string& text, bool heading = false);
    void Separator(HWND parent, int y);
    void Hide();
    void SaveAndHide();
    void SaveLyricsFont();
    void SaveLyricsColours();
    void SetPreviewText();
    void StylePreview();
    void MovePreview();
    void ShowPreview();
    void CallModule(const char* dll, const char* name);
    void CallModule(const char* dll, const char* name, int32_t value);

    SettingsDeps deps_;
    SettingsControls c_;
    std::unique_ptr<lyricon::LumenLineWindow> preview_;
    HotkeyCapture capture_;
    forms::Timer picker_watch_;
    int slot_ = 1;
    bool over_picker_ = false;
    bool has_choice_ = false;
    uint32_t last_choice_ = 0;
};

}  // namespace quavio::settings
