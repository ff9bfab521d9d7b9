// The settings window in this process, with fake modules that log their
// calls, the configuration in testbin\data\config.ini and an injected clock.
#include "program/settings/settings_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/config.h"
#include "common/config_keys.h"
#include "common/paths.h"
#include "modules/lyricon/line/lumen_line_window.h"

namespace quavio::settings {
namespace {

// SetUp hands this folder to the Binder, and the call log is read from it as well.
std::string FakesFolder() { return ProgramFolder() + "\\settings-fakes"; }
std::string LogPath() { return FakesFolder() + "\\fake-calls.log"; }

// A file that cannot be opened gives an empty string, so a deleted log reads as "no calls". Binary
// mode keeps the \r\n line ends, which the expected logs and the config check spell out.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Handles what is already queued for this thread and returns at once when the queue is empty; it
// does not wait for later messages.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Starts each test with no configuration, no call log and a window that is built but not yet
// shown. The callbacks given to the window record their arguments in the members below, where the
// tests read them.
class SettingsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Both files go before the window is built, so that no value or log line of an earlier
        // test can be picked up.
        DeleteFileA(ConfigPath().c_str());
        DeleteFileA(LogPath().c_str());
        modules_.SetFolder(FakesFolder());
        MakeWindow();
    }
    // Also called in the middle of a test, after window_ has been reset, to check that a second
    // window reads what the first one saved.
    void MakeWindow() {
        SettingsDeps deps;
        deps.modules = &modules_;
        deps.owner = [] { return HWND(nullptr); };
        deps.set_main_transparency = [this](int t) { transparency_calls_.push_back(t); };
        deps.set_hotkeys_enabled = [this](int e) {
            hotkey_calls_.push_back(e);
            // Saved before the re-registration reads them.
            saved_before_enable_ = Config().ReadText(cfg::kHotkeys, cfg::kHotkeysOn, "absent");
        };
        // The result is the state the check box ends up with: switching on gives true while
        // registration_works_ holds, switching off gives false.
        deps.set_default_player = [this](bool on) {
            default_player_calls_.push_back(on);
            return on && registration_works_;
        };
        deps.update_lines = [this] { return update_lines_; };
        deps.clock = [this] { return now_; };
        window_ = std::make_unique<SettingsWindow>(std::move(deps));
    }
    void TearDown() override {
        // The window's callbacks use members declared after window_, which C++ destroys before it.
        // Resetting here ends the window while they still exist.
        window_.reset();
        Pump();
    }

    // Goes through window_ on each call, so after MakeWindow it reaches the new window's controls.
    SettingsControls& c() { return window_->controls(); }
    std::string Log() { return ReadFile(LogPath()); }
    // The fallback "absent" tells a missing key from one stored with an empty value, a difference
    // several tests depend on.
    std::string Value(const char* section, const char* key) {
        return Config().ReadText(section, key, "absent");
    }
    // Covers the module log and the three recorded callbacks but not the configuration file, which
    // tests check separately.
    bool NoSideEffects() {
        return Log().empty() && transparency_calls_.empty() && hotkey_calls_.empty() &&
               default_player_calls_.empty();
    }
    // Null as long as the window has no preview, so tests assert on it before asking for
    // visibility.
    HWND Preview() { return window_->preview() ? window_->preview()->GetHandle() : nullptr; }

    Binder modules_;
    std::unique_ptr<SettingsWindow> window_;
    std::vector<int> transparency_calls_, hotkey_calls_;
    std::vector<bool> default_player_calls_;
    bool registration_works_ = true;
    std::string saved_before_enable_;
    std::vector<std::string> update_lines_;
    // The clock callback returns this value, so a test moves time by assigning to it instead of
    // sleeping.
    uint32_t now_ = 1000;
};

TEST_F(SettingsWindowTest, WithoutAConfigFileEveryControlShowsItsDefault) {
    // Page 0 asks for the stored page, which without a file is page 1. Other tests pass a page
    // number to open that page directly.
    window_->Show(0);
    EXPECT_TRUE(window_->IsLoaded());
    EXPECT_EQ(c().pages.Current(), 1);
    EXPECT_EQ(c().page_list.Selection(), 1);
    ASSERT_EQ(c().page_list.Count(), 5);
    EXPECT_EQ(c().page_list.ItemText(4), "歌词设置");
    EXPECT_TRUE(c().auto_play.IsChecked());
    EXPECT_TRUE(c().restore_position.IsChecked());
    EXPECT_TRUE(c().exit_program.IsChecked());
    EXPECT_FALSE(c().to_tray.IsChecked());
    EXPECT_TRUE(c().choose_quality.IsChecked());
    EXPECT_FALSE(c().default_player.IsChecked());
    EXPECT_TRUE(c().hotkeys_on.IsChecked());
    EXPECT_FALSE(c().lock_lyrics.IsChecked());
    EXPECT_EQ(c().window_alpha.Position(), 255);
    EXPECT_EQ(c().list_alpha.Position(), 255);
    const std::string folder = ProgramFolder();
    EXPECT_EQ(c().download_dir.Text(), folder + "\\音乐");
    EXPECT_EQ(c().lyrics_dir.Text(), folder + "\\lrc");
    EXPECT_EQ(c().cache_dir.Text(), folder + "\\tmp");
    // The edits and kHotkeyKeys share one order, so index i names the same hotkey in both; index
    // 7, for example, is 静音.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c().hotkeys[i].Text(), cfg::kHotkeyKeys[i].default_text) << i;
    EXPECT_EQ(c().font_name.Selection(), 1);
    EXPECT_EQ(c().font_name.Text(), "微软雅黑");
    EXPECT_EQ(c().font_size.Selection(), 6);
    EXPECT_EQ(c().font_size.Count(), 16);
    EXPECT_EQ(c().font_size.ItemText(1), "50");
    // Items count from 1, so 16 is the last of the 16 sizes.
    EXPECT_EQ(c().font_size.ItemText(16), "20");
    EXPECT_EQ(c().font_size.Text(), "30");
    EXPECT_EQ(c().font_style.Selection(), 2);
    EXPECT_EQ(c().gradient_normal.Selection(), 2);
    EXPECT_EQ(c().gradient_high.Selection(), 2);
    EXPECT_EQ(c().gradient_high.ItemValue(3), 2);
    // Colour values in decimal with red in the lowest byte: 65280 is 0x00FF00, green, and 65535 is
    // 0x00FFFF, yellow. The fifth, 16711824, is the value Apply stores under kHighColour2 in a
    // later test.
    const uint32_t colours[6] = {65280, 65535, 0, 12615935, 16711824, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c().colour_label[i].TextColor(), colours[i]) << i;
    EXPECT_EQ(c().version.Text(), "V 0.1");
    EXPECT_EQ(c().version_date.Text(), "2016年10月13日 大概20:32发");
    // Opening writes nothing and tells nobody anything.
    EXPECT_TRUE(NoSideEffects());
    // Invalid attributes mean that the file does not exist, so showing the window has not even
    // created it.
    EXPECT_EQ(GetFileAttributesA(ConfigPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SettingsWindowTest, LoadingSavedValuesFiresNoChangeEvent) {
    // The values must be in the file before Show, because showing is what loads them into the
    // controls.
    const IniFile ini = Config();
    ini.WriteText(cfg::kWindow, cfg::kListAlpha, "100");
    ini.WriteText(cfg::kWindow, cfg::kWindowAlpha, "90");
    ini.WriteText(cfg::kWindow, cfg::kExitOnClose, "0");
    ini.WriteText(cfg::kWindow, cfg::kDefaultPlayer, "1");
    ini.WriteText(cfg::kWindow, cfg::kCurrentPage, "3");
    ini.WriteText(cfg::kHotkeys, cfg::kHotkeysOn, "0");
    // An empty value is not a missing key: with the key absent this edit would show its default,
    // Ctrl + Alt + S.
    ini.WriteText(cfg::kHotkeys, "静音", "");
    ini.WriteText(cfg::kLyrics, cfg::kLocked, "1");
    ini.WriteText(cfg::kLyrics, cfg::kFontName, "3");
    ini.WriteText(cfg::kLyrics, cfg::kFontSizeItem, "4");
    ini.WriteText(cfg::kLyrics, cfg::kFontSize, "35");
    ini.WriteText(cfg::kLyrics, cfg::kTextColour1, "255");
    window_->Show(0);
    EXPECT_EQ(c().list_alpha.Position(), 100);
    EXPECT_EQ(c().window_alpha.Position(), 90);
    // One stored key drives two opposite choices: kExitOnClose at 0 checks to_tray and clears
    // exit_program.
    EXPECT_TRUE(c().to_tray.IsChecked());
    EXPECT_FALSE(c().exit_program.IsChecked());
    EXPECT_TRUE(c().default_player.IsChecked());
    EXPECT_FALSE(c().hotkeys_on.IsChecked());
    EXPECT_EQ(c().hotkeys[7].Text(), "");  // present but empty stays empty
    EXPECT_TRUE(c().lock_lyrics.IsChecked());
    EXPECT_EQ(c().pages.Current(), 3);
    EXPECT_EQ(c().page_list.Selection(), 3);
    EXPECT_EQ(c().font_name.Text(), "宋体");
    EXPECT_EQ(c().font_size.Selection(), 4);
    // The stored size replaces the item's own one. Item 4 stands for 44 when the user picks it,
    // but shows 35 here, and its item value changes along with the text.
    EXPECT_EQ(c().font_size.Text(), "35");
    EXPECT_EQ(c().font_size.ItemValue(4), 35);
    EXPECT_EQ(c().colour_label[0].TextColor(), 0x0000FFu);  // pure red
    // The transparencies, the default player and the hotkey switch were all stored with values
    // other than their defaults, so a change event fired during loading would leave a trace here.
    EXPECT_TRUE(NoSideEffects());
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kFontName), "3");
}

TEST_F(SettingsWindowTest, ApplyWritesEveryKeyAndAnEmptyHotkeyAsAnEmptyValue) {
    window_->Show(2);
    c().auto_play.SetChecked(false);
    c().to_tray.SetChecked(true);
    c().choose_quality.SetChecked(false);
    c().window_alpha.SetPosition(200);
    c().list_alpha.SetPosition(150);
    c().download_dir.SetText("D:\\下载");
    c().hotkeys[0].SetText("");
    c().hotkeys[7].SetText("Ctrl + Alt + M");
    // Setting a control from code raises no event: the check of hotkey_calls_ below finds a single
    // entry, the one made by Apply.
    c().hotkeys_on.SetChecked(false);
    c().lock_lyrics.SetChecked(true);
    // Runs the button's handler directly, without a mouse click or a message.
    c().apply.on_click();
    EXPECT_EQ(Value(cfg::kWindow, cfg::kAutoPlay), "0");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kRestorePos), "1");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kExitOnClose), "0");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kDefaultPlayer), "0");
    // The page opened by Show(2) is saved with the rest, which is why Show(0) on the second window
    // opens page 2.
    EXPECT_EQ(Value(cfg::kWindow, cfg::kCurrentPage), "2");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kChooseQuality), "0");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kWindowAlpha), "200");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kListAlpha), "150");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kDownloadDir), "D:\\下载");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kLyricsDir), ProgramFolder() + "\\lrc");
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kLocked), "1");
    EXPECT_EQ(Value(cfg::kHotkeys, "播放暂停"), "");
    EXPECT_EQ(Value(cfg::kHotkeys, "静音"), "Ctrl + Alt + M");
    EXPECT_EQ(Value(cfg::kHotkeys, "锁定解锁歌词"), "Ctrl + Alt + E");
    EXPECT_EQ(Value(cfg::kHotkeys, cfg::kHotkeysOn), "0");
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kFontSizeItem), "6");
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kFontSize), "30");
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kFontStyle), "2");
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kHighColour2), "16711824");
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kHighGradient), "2");
    // The file is GBK and keeps the empty key as a line of its own.
    const std::string bytes = ReadFile(ConfigPath());
    // The search compares raw bytes, so this literal has to be compiled to GBK like the file. A
    // key dropped for being empty would fail here.
    EXPECT_NE(bytes.find("播放暂停=\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[热键]"), std::string::npos);
    // Saving registers the saved texts, here with the hotkeys switched off.
    EXPECT_EQ(hotkey_calls_, std::vector<int>{0});
    // The callback read this value while it was being called, so "0" proves that the switch was
    // stored before the hotkeys were registered again.
    EXPECT_EQ(saved_before_enable_, "0");
    EXPECT_TRUE(default_player_calls_.empty());

    // A new window reads the saved values back.
    window_.reset();
    // The first window is gone, so whatever the new controls show can come from the file alone.
    MakeWindow();
    window_->Show(0);
    EXPECT_EQ(c().pages.Current(), 2);
    EXPECT_EQ(c().hotkeys[0].Text(), "");
    EXPECT_EQ(c().download_dir.Text(), "D:\\下载");
    EXPECT_TRUE(c().to_tray.IsChecked());
}

TEST_F(SettingsWindowTest, OkSavesAndHidesCancelOnlyHides) {
    window_->Show(1);
    EXPECT_TRUE(c().form.IsVisible());
    c().list_alpha.SetPosition(120);
    // SetPosition just moves the slider; the handler is what passes the value to the two modules,
    // Seeklist first.
    c().list_alpha.on_change(120);  // the user's drag
    EXPECT_EQ(Log(), "Seeklist 接口_置列表透明度(120)\r\n播放列表 播放列表_透明度(120)\r\n");
    c().cancel.on_click();
    EXPECT_FALSE(c().form.IsVisible());
    // Dragging acts on the modules at once but stores nothing, so after Cancel the key is still
    // missing.
    EXPECT_EQ(Value(cfg::kWindow, cfg::kListAlpha), "absent");
    // Shown again, the slider shows the stored value, not the cancelled one.
    window_->Show(0);
    EXPECT_EQ(c().list_alpha.Position(), 255);
    // Set again because the last Show put the slider back to 255; OK then saves the 120.
    c().list_alpha.SetPosition(120);
    c().window_alpha.on_change(77);
    EXPECT_EQ(transparency_calls_, std::vector<int>{77});
    c().ok.on_click();
    EXPECT_FALSE(c().form.IsVisible());
    EXPECT_EQ(Value(cfg::kWindow, cfg::kListAlpha), "120");
    // The caption's close button saves too.
    window_->Show(0);
    c().auto_play.SetChecked(false);
    c().host.on_caption_button(forms::SkinHost::kCloseButtonId);
    EXPECT_FALSE(c().form.IsVisible());
    EXPECT_EQ(Value(cfg::kWindow, cfg::kAutoPlay), "0");
}

TEST_F(SettingsWindowTest, ClosingFromOutsideSavesAndHidesAndEveryShowingReadsTheStore) {
    window_->Show(2);
    // Kept to check that closing hides this very window and that a later Show reuses it.
    const HWND form = c().form.hwnd();
    c().download_dir.SetText("D:\\歌");
    c().hotkeys[0].SetText("Ctrl + F1");
    // Alt+F4 arrives as the system close command.
    SendMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    // The close command must not destroy the window, since the controls are used again below.
    EXPECT_TRUE(IsWindow(form));
    EXPECT_FALSE(c().form.IsVisible());
    EXPECT_TRUE(window_->IsLoaded());
    EXPECT_EQ(Value(cfg::kWindow, cfg::kDownloadDir), "D:\\歌");
    EXPECT_EQ(Value(cfg::kHotkeys, "播放暂停"), "Ctrl + F1");
    // The switch is still on by default, so saving passes 1.
    EXPECT_EQ(hotkey_calls_, std::vector<int>{1});
    EXPECT_EQ(saved_before_enable_, "1");

    // What the controls held when hidden does not come back; the store does.
    c().cache_dir.SetText("");
    c().hotkeys[7].SetText("");
    c().auto_play.SetChecked(false);
    // Discards the three edits above. The emptied cache folder and hotkey must not reappear at the
    // next Show.
    c().cancel.on_click();
    const IniFile ini = Config();
    ini.WriteText(cfg::kWindow, cfg::kLyricsDir, "E:\\词");
    // Deleted rather than emptied, so the next Show has to fall back to the default text.
    ini.DeleteKey(cfg::kHotkeys, "静音");
    ini.WriteText(cfg::kWindow, cfg::kCurrentPage, "4");
    window_->Show(0);
    EXPECT_EQ(c().form.hwnd(), form);
    EXPECT_EQ(c().pages.Current(), 4);
    EXPECT_EQ(c().download_dir.Text(), "D:\\歌");
    EXPECT_EQ(c().lyrics_dir.Text(), "E:\\词");
    // Closing had stored the default folder, so that is what returns in place of the emptied text.
    EXPECT_EQ(c().cache_dir.Text(), ProgramFolder() + "\\tmp");
    EXPECT_EQ(c().hotkeys[0].Text(), "Ctrl + F1");
    EXPECT_EQ(c().hotkeys[7].Text(), "Ctrl + Alt + S");
    EXPECT_TRUE(c().auto_play.IsChecked());
    // Still 16 after a second showing: loading again must not append the sizes to the list once
    // more.
    EXPECT_EQ(c().font_size.Count(), 16);
    EXPECT_EQ(c().font_size.Text(), "30");
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Preview()));

    // Saved again, nothing the user did not empty becomes empty.
    c().ok.on_click();
    // Checks that the reloaded texts survive another save: the first hotkey keeps the user's text,
    // the other nine their defaults, including the one whose key was deleted.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Value(cfg::kHotkeys, cfg::kHotkeyKeys[i].key),
                  i == 0 ? std::string("Ctrl + F1") : std::string(cfg::kHotkeyKeys[i].default_text))
            << i;
    EXPECT_EQ(Value(cfg::kWindow, cfg::kCacheDir), ProgramFolder() + "\\tmp");
    EXPECT_EQ(Value(cfg::kWindow, cfg::kLyricsDir), "E:\\词");
}

TEST_F(SettingsWindowTest, LyricsPageShowsThePreviewAndOtherPagesHideIt) {
    window_->Show(kLyricsPage);  // what event code 8 does
    Pump();
    EXPECT_EQ(c().pages.Current(), 4);
    EXPECT_EQ(c().page_list.Selection(), 4);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Preview()));
    EXPECT_EQ(window_->preview()->text(), L"高亮歌词  普通歌词");
    // With no update lines the preview uses its built-in text and 50 percent.
    EXPECT_EQ(window_->preview()->progress(), 50);
    EXPECT_EQ(window_->preview()->width(), 360);
    EXPECT_EQ(window_->preview()->height(), 48);
    int drawn = 0;
    // The top byte of a pixel is its alpha, so this counts the pixels that are not fully
    // transparent, out of 360 * 48 = 17280.
    for (int i = 0; i < 360 * 48; ++i) drawn += (window_->preview()->Pixels()[i] >> 24) != 0;
    EXPECT_GT(drawn, 500) << "the preview line drew nothing";

    c().page_list.on_selection_change(3);
    EXPECT_EQ(c().pages.Current(), 3);
    EXPECT_FALSE(IsWindowVisible(Preview()));
    // Six lines with text after the bar in the second one. The 48 below shows that the lines are
    // fetched again when the page is reopened, not kept from the first showing.
    update_lines_ = {"1", "bits|第二行", "3", "4", "5", "6"};
    c().page_list.on_selection_change(4);
    EXPECT_TRUE(IsWindowVisible(Preview()));
    EXPECT_EQ(window_->preview()->progress(), 48);

    // The preview sits right of the lock box, under the highlight colours,
    // and follows the window.
    c().form.SetPosition(100, 80);
    Pump();
    // The preview's position is in screen coordinates, while the controls' are relative to their
    // parents. The form's 100 and 80, the page's offset and the control's own are therefore added
    // up, then a gap of 10 across and 3 down.
    const int x = 100 + c().pages.Left() + c().lock_lyrics.Left() + c().lock_lyrics.Width() + 10;
    const int y = 80 + c().pages.Top() + c().colour_combo[3].Top() + c().colour_combo[3].Height() + 3;
    EXPECT_EQ(window_->preview()->GetLeft(), x);
    EXPECT_EQ(window_->preview()->GetTop(), y);

    c().cancel.on_click();
    EXPECT_FALSE(IsWindowVisible(Preview()));
    window_->Show(kLyricsPage);
    EXPECT_TRUE(IsWindowVisible(Preview()));
}

TEST_F(SettingsWindowTest, FontChoicesAreWrittenAtOnceAndTellLyricon) {
    window_->Show(kLyricsPage);
    // Starts with an empty log, so the comparison below sees just the call caused by the font
    // choice.
    DeleteFileA(LogPath().c_str());
    c().font_name.SetSelection(3);
    // The handler is called by hand after SetSelection, in the order of a user's pick: the item is
    // selected first, then the event arrives.
    c().font_name.on_selection_change(3);
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kFontName), "3");
    EXPECT_EQ(Log(), "Lyricon Lyricon_设置字体\r\n");

    c().font_size.SetSelection(4);
    c().font_size.on_selection_change(4);
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kFontSizeItem), "4");
    // Item number and size are stored separately: item 4 is the size 44, and the preview takes it
    // over immediately.
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kFontSize), "44");
    EXPECT_FLOAT_EQ(window_->preview()->FontSize(), 44.0f);

    c().font_style.SetSelection(3);
    c().font_style.on_selection_change(3);
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kFontStyle), "3");
    // The low two bits hold bold (1) and italic (2), and item 3 maps to 2.
    EXPECT_EQ(window_->preview()->FontStyle() & 3, 2);  // italic, not bold
}

TEST_F(SettingsWindowTest, GradientAndColourChoicesRestyleThePreview) {
    window_->Show(kLyricsPage);
    DeleteFileA(LogPath().c_str());
    c().gradient_normal.SetSelection(1);
    c().gradient_normal.on_selection_change(1);
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kTextGradient), "1");
    EXPECT_EQ(Log(), "Lyricon Lyricon_设置歌词颜色\r\n");

    // Slot 1 opens right of its combo, its bottom on the row's outline combo.
    window_->OpenColourPicker(1);
    EXPECT_EQ(window_->current_slot(), 1);
    EXPECT_TRUE(c().picker.IsVisible());
    EXPECT_EQ(c().picker.Left(), c().colour_combo[0].Left() + c().colour_combo[0].Width());
    EXPECT_EQ(c().picker.Top() + c().picker.Height(), c().colour_combo[2].Top() + c().colour_combo[2].Height());
    // Moves the clock well past its start of 1000, so the first choice is accepted.
    now_ = 5000;
    c().picker.on_colour_chosen(0x123456);
    EXPECT_EQ(c().colour_label[0].TextColor(), 0x123456u);
    // Colours are stored as decimal text, here 1193046.
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kTextColour1), std::to_string(0x123456));
    now_ = 5010;  // too soon after the last choice
    c().picker.on_colour_chosen(0x00FF00);
    EXPECT_EQ(c().colour_label[0].TextColor(), 0x123456u);
    // 40 after the accepted choice at 5000 is late enough, whereas 10 was not.
    now_ = 5040;
    c().picker.on_colour_chosen(0x00FF00);
    EXPECT_EQ(c().colour_label[0].TextColor(), 0x00FF00u);

    // Slot 6 opens left of its combo.
    window_->OpenColourPicker(6);
    EXPECT_EQ(c().picker.Left() + c().picker.Width(), c().colour_combo[5].Left());
    now_ = 6000;
    c().picker.on_colour_chosen(0xFFFFFF);
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kHighOutline), std::to_string(0xFFFFFF));
    // The first slot keeps its 65280: a chosen colour goes to the slot the picker was last opened
    // for.
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kTextColour1), std::to_string(0x00FF00));

    // A click in the window closes the picker once the mouse has left it.
    c().picker.on_mouse_enter();
    // While this flag is set, a click in the window leaves the picker open.
    EXPECT_TRUE(window_->mouse_over_picker());
    c().form.on_mouse_down(0, 0);
    EXPECT_TRUE(c().picker.IsVisible());
    SetCursorPos(0, 0);
    // Called directly instead of waiting for the timer. With the cursor in the screen corner the
    // tick finds it outside the picker, clears the flag and stops the watch, so the next click
    // closes the picker.
    window_->OnPickerWatchTick();
    EXPECT_FALSE(window_->mouse_over_picker());
    EXPECT_FALSE(window_->picker_watch().IsRunning());
    c().form.on_mouse_down(0, 0);
    EXPECT_FALSE(c().picker.IsVisible());
}

TEST_F(SettingsWindowTest, LiveCheckBoxesActAtOnce) {
    window_->Show(3);
    // Changed without Apply. Toggling the switch below must save this text too, before the hotkeys
    // are registered again.
    c().hotkeys[1].SetText("Ctrl + B");
    c().hotkeys_on.SetChecked(false);
    c().hotkeys_on.on_change(false);
    EXPECT_EQ(hotkey_calls_, std::vector<int>{0});
    EXPECT_EQ(saved_before_enable_, "0");
    EXPECT_EQ(Value(cfg::kHotkeys, "上一首"), "Ctrl + B");

    c().lock_lyrics.SetChecked(true);
    c().lock_lyrics.on_change(true);
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kLocked), "1");
    c().default_player.SetChecked(true);
    c().default_player.on_change(true);
    EXPECT_EQ(default_player_calls_, std::vector<bool>{true});
    // The callback returned true, so the box stays checked.
    EXPECT_TRUE(c().default_player.IsChecked());
    // A registration the system refuses leaves the box as the registry is.
    registration_works_ = false;
    c().default_player.SetChecked(false);
    c().default_player.on_change(false);
    c().default_player.SetChecked(true);
    c().default_player.on_change(true);
    // The callback got true but returned false, and the box follows the result, not the click.
    EXPECT_FALSE(c().default_player.IsChecked());

    // The lyrics toolbar's lock reaches the box without writing or events.
    DeleteFileA(ConfigPath().c_str());
    c().lock_lyrics.SetChecked(false);
    window_->CheckLockBox();
    EXPECT_TRUE(c().lock_lyrics.IsChecked());
    // The file was deleted just before, so a write by CheckLockBox would show up as a value here.
    EXPECT_EQ(Value(cfg::kLyrics, cfg::kLocked), "absent");
}

// Key presses reach the focused hotkey edit through the window's key preview.
class HotkeyKeysTest : public SettingsWindowTest {
protected:
    // Sets the thread's key state, where 0x80 marks a key as held, and sends one key-down.
    // SendMessageW returns after the handler has run, so the state can then be cleared without
    // disturbing the next press.
    void Press(HWND edit, int key, std::initializer_list<int> held) {
        BYTE state[256] = {};
        for (int vk : held) state[vk] = 0x80;
        SetKeyboardState(state);
        SendMessageW(edit, WM_KEYDOWN, WPARAM(key), 1);
        BYTE none[256] = {};
        SetKeyboardState(none);
    }
};

TEST_F(HotkeyKeysTest, KeysWithModifiersBecomeTheFocusedEditsText) {
    window_->Show(3);
    Pump();
    forms::Edit& mute = c().hotkeys[7];
    forms::Edit& play = c().hotkeys[0];
    mute.Focus();
    ASSERT_TRUE(mute.HasFocus());
    Press(mute.hwnd(), 'S', {VK_CONTROL, VK_MENU});
    EXPECT_EQ(mute.Text(), "Ctrl + Alt + S");
    Press(mute.hwnd(), VK_BACK, {VK_CONTROL});
    EXPECT_EQ(mute.Text(), "Ctrl + ");
    Press(mute.hwnd(), 'Q', {});  // a plain key changes nothing
    EXPECT_EQ(mute.Text(), "Ctrl + ");
    Press(mute.hwnd(), VK_F5, {VK_MENU});
    EXPECT_EQ(mute.Text(), "Alt + F5");

    // The same text again, now in another edit, is not written.
    play.Focus();
    play.SetText("Alt + F6");
    // One capture serves all the hotkey edits: its last text, Alt + F5, came from the other edit
    // and still suppresses this one. The preset Alt + F6 would reveal a write.
    Press(play.hwnd(), VK_F5, {VK_MENU});
    EXPECT_EQ(play.Text(), "Alt + F6");
    Press(play.hwnd(), 0xBF, {VK_CONTROL});
    EXPECT_EQ(play.Text(), "Ctrl + /");

    // Backspace alone edits the box, so a hotkey can be emptied and saved so.
    play.SetText("");
    c().ok.on_click();
    EXPECT_EQ(Value(cfg::kHotkeys, "播放暂停"), "");
    EXPECT_EQ(Value(cfg::kHotkeys, "静音"), "Alt + F5");

    // Outside the hotkey edits keys are left alone.
    window_->Show(2);
    c().download_dir.Focus();
    // The same keys that fill a hotkey edit must leave this folder text as it was.
    Press(c().download_dir.hwnd(), 'S', {VK_CONTROL, VK_MENU});
    EXPECT_EQ(c().download_dir.Text(), ProgramFolder() + "\\音乐");
}

}  // namespace
}  // namespace quavio::settings
