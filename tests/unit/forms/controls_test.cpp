#include "tests/unit/forms/kit_fixture.h"

namespace quavio::forms::test {
namespace {

class ControlsTest : public KitTest {};

TEST_F(ControlsTest, EditTakesChineseTypingAndOnlyUserChangesFire) {
    Edit edit;
    ASSERT_TRUE(edit.Create(root(), Rect{20, 60, 240, 28}));
    int changes = 0;
    edit.on_change = [&] { ++changes; };
    edit.SetText("周杰伦");
    EXPECT_EQ(edit.Text(), "周杰伦");
    EXPECT_EQ(changes, 0);

    edit.SetText("");
    SendMessageW(edit.hwnd(), WM_CHAR, 0x6674, 0);  // 晴
    SendMessageW(edit.hwnd(), WM_CHAR, 0x5929, 0);  // 天
    EXPECT_EQ(edit.Text(), "晴天");
    EXPECT_EQ(changes, 2);
    SendMessageW(edit.hwnd(), WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(edit.Text(), "晴");
    EXPECT_EQ(changes, 3);
    // Enter in a one-line box changes nothing (and reports nothing).
    SendMessageW(edit.hwnd(), WM_CHAR, L'\r', 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(ControlsTest, EditKeyDownCanSwallowAKey) {
    Edit edit;
    ASSERT_TRUE(edit.Create(root(), Rect{20, 60, 240, 28}));
    std::vector<int> keys;
    edit.on_key_down = [&](int key, int) {
        keys.push_back(key);
        return key == VK_RETURN || key == 'X';
    };
    SendMessageW(edit.hwnd(), WM_KEYDOWN, 'X', 0);
    SendMessageW(edit.hwnd(), WM_CHAR, L'x', 0);
    SendMessageW(edit.hwnd(), WM_KEYDOWN, 'Y', 0);
    SendMessageW(edit.hwnd(), WM_CHAR, L'y', 0);
    EXPECT_EQ(keys, (std::vector<int>{'X', 'Y'}));
    EXPECT_EQ(edit.Text(), "y");
}

TEST_F(ControlsTest, EditReportsFocus) {
    Edit edit;
    ASSERT_TRUE(edit.Create(root(), Rect{20, 60, 240, 28}));
    Button other;
    ASSERT_TRUE(other.Create(root(), Rect{20, 100, 80, 28}, "别处"));
    int gained = 0, lost = 0;
    edit.on_focus_gained = [&] { ++gained; };
    edit.on_focus_lost = [&] { ++lost; };
    SetForegroundWindow(form.hwnd());
    edit.Focus();
    EXPECT_TRUE(edit.HasFocus());
    SetFocus(other.hwnd());
    EXPECT_FALSE(edit.HasFocus());
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(lost, 1);
}

TEST_F(ControlsTest, SliderRangeDragAndProgrammaticPosition) {
    Slider slider;
    ASSERT_TRUE(slider.Create(root(), Rect{20, 60, 424, 16}, 0, 1000));
    std::vector<std::string> events;
    slider.on_press = [&] { events.push_back("press"); };
    slider.on_release = [&] { events.push_back("release"); };
    slider.on_change = [&](int p) { events.push_back(std::to_string(p)); };

    slider.SetPosition(500);
    EXPECT_EQ(slider.Position(), 500);
    slider.SetPosition(5000);
    EXPECT_EQ(slider.Position(), 1000);
    slider.SetPosition(-3);
    EXPECT_EQ(slider.Position(), 0);
    EXPECT_TRUE(events.empty());

    // Ends of the track map to the ends of the range.
    EXPECT_EQ(slider.PositionAt(0), 0);
    EXPECT_EQ(slider.PositionAt(424), 1000);
    int middle = slider.PositionAt(212);
    EXPECT_NEAR(middle, 500, 3);

    SendMessageW(slider.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(212, 8));
    EXPECT_TRUE(slider.IsPressed());
    SendMessageW(slider.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(424, 8));
    SendMessageW(slider.hwnd(), WM_LBUTTONUP, 0, At(424, 8));
    EXPECT_FALSE(slider.IsPressed());
    EXPECT_EQ(events, (std::vector<std::string>{"press", std::to_string(middle), "1000", "release"}));
    EXPECT_EQ(slider.Position(), 1000);

    slider.SetRange(0, 100);
    EXPECT_EQ(slider.Position(), 100);
    EXPECT_EQ(slider.Maximum(), 100);
}

TEST_F(ControlsTest, CheckBoxAndRadioGroup) {
    CheckBox check;
    ASSERT_TRUE(check.Create(root(), Rect{20, 60, 200, 24}, "自动播放歌曲"));
    std::vector<bool> changes;
    check.on_change = [&](bool on) { changes.push_back(on); };
    check.SetChecked(true);
    EXPECT_TRUE(check.IsChecked());
    EXPECT_TRUE(changes.empty());
    Click(check.hwnd(), 5, 5);
    EXPECT_FALSE(check.IsChecked());
    EXPECT_EQ(changes, (std::vector<bool>{false}));

    RadioButton a, b, c, other_group;
    ASSERT_TRUE(a.Create(root(), Rect{20, 100, 120, 24}, "单曲播放", 1));
    ASSERT_TRUE(b.Create(root(), Rect{20, 130, 120, 24}, "随机播放", 1));
    ASSERT_TRUE(c.Create(root(), Rect{20, 160, 120, 24}, "列表循环", 1));
    ASSERT_TRUE(other_group.Create(root(), Rect{200, 100, 120, 24}, "退出程序", 2));
    int clicks = 0, radio_changes = 0;
    for (RadioButton* r : {&a, &b, &c}) {
        r->on_click = [&] { ++clicks; };
        r->on_change = [&](bool) { ++radio_changes; };
    }
    other_group.SetChecked(true);
    b.SetChecked(true);
    EXPECT_TRUE(b.IsChecked());
    a.SetChecked(true);
    EXPECT_TRUE(a.IsChecked());
    EXPECT_FALSE(b.IsChecked());
    EXPECT_TRUE(other_group.IsChecked());
    EXPECT_EQ(radio_changes, 0);

    Click(c.hwnd(), 5, 5);
    EXPECT_TRUE(c.IsChecked());
    EXPECT_FALSE(a.IsChecked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(radio_changes, 1);
    // Clicking the checked one is a click but no change.
    Click(c.hwnd(), 5, 5);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(radio_changes, 1);
}

TEST_F(ControlsTest, ComboItemsValuesAndSelection) {
    ComboBox combo;
    ASSERT_TRUE(combo.Create(root(), Rect{20, 60, 120, 30}));
    for (int s = 50; s >= 20; s -= 2) combo.AddItem(std::to_string(s), s);
    EXPECT_EQ(combo.Count(), 16);
    EXPECT_EQ(combo.ItemText(1), "50");
    EXPECT_EQ(combo.ItemValue(16), 20);
    EXPECT_EQ(combo.ItemText(0), "");
    EXPECT_EQ(combo.ItemText(17), "");
    std::vector<int> changes;
    combo.on_selection_change = [&](int p) { changes.push_back(p); };
    combo.SetSelection(6);
    EXPECT_EQ(combo.Selection(), 6);
    EXPECT_EQ(combo.Text(), "40");
    combo.SetItemText(6, "30");
    combo.SetItemValue(6, 30);
    EXPECT_EQ(combo.Text(), "30");
    EXPECT_EQ(combo.ItemValue(6), 30);
    EXPECT_TRUE(changes.empty());

    // The user walks the closed list with the keys.
    SendMessageW(combo.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(combo.hwnd(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(changes, (std::vector<int>{7, 6}));
}

TEST_F(ControlsTest, ComboOpensItsListOrLetsTheHandlerTakeOver) {
    ComboBox combo;
    ASSERT_TRUE(combo.Create(root(), Rect{20, 60, 120, 30}));
    combo.AddItem("无渐变", 0);
    combo.AddItem("双行渐变", 1);
    combo.AddItem("三行渐变", 2);
    combo.SetSelection(1);
    std::vector<int> changes;
    combo.on_selection_change = [&](int p) { changes.push_back(p); };
    SetForegroundWindow(form.hwnd());
    SendMessageW(combo.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    EXPECT_TRUE(combo.IsOpen());
    // It stays open while messages run (no focus or capture games close it).
    DWORD until = GetTickCount() + 300;
    while (GetTickCount() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Pump();
    }
    EXPECT_TRUE(combo.IsOpen());
    SendMessageW(combo.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(combo.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(combo.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(combo.IsOpen());
    EXPECT_EQ(changes, (std::vector<int>{3}));

    int drop_downs = 0;
    combo.on_drop_down = [&] {
        ++drop_downs;
        return true;
    };
    SendMessageW(combo.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    EXPECT_EQ(drop_downs, 1);
    EXPECT_FALSE(combo.IsOpen());
}

TEST_F(ControlsTest, ListBoxSelectionByUserOnly) {
    ListBox list;
    ASSERT_TRUE(list.Create(root(), Rect{20, 60, 150, 200}));
    list.SetItemHeight(30);
    for (const char* page : {"常规设置", "下载设置", "热键设置", "歌词设置", "软件更新"}) list.AddItem(page);
    std::vector<int> changes;
    list.on_selection_change = [&](int p) { changes.push_back(p); };
    list.SetSelection(4);
    EXPECT_EQ(list.Selection(), 4);
    EXPECT_EQ(list.ItemText(4), "歌词设置");
    EXPECT_TRUE(changes.empty());
    Click(list.hwnd(), 20, 2 * 30 + 5);  // the third item
    EXPECT_EQ(list.Selection(), 3);
    Click(list.hwnd(), 20, 190);  // below the items: nothing
    EXPECT_EQ(list.Selection(), 3);
    EXPECT_EQ(changes, (std::vector<int>{3}));
    list.RemoveItem(3);
    EXPECT_EQ(list.Selection(), 0);
    EXPECT_EQ(list.Count(), 4);
}

TEST_F(ControlsTest, ImageButtonClicksAndHover) {
    ImageButton button;
    ASSERT_TRUE(button.Create(root(), Rect{20, 60, 40, 40}, Glyph::kPlay));
    button.SetGlyph(Glyph::kPlay, Glyph::kPause);
    int clicks = 0, enters = 0, leaves = 0;
    button.on_click = [&] { ++clicks; };
    button.on_mouse_enter = [&] { ++enters; };
    button.on_mouse_leave = [&] { ++leaves; };
    button.SetChecked(true);
    EXPECT_TRUE(button.IsChecked());
    Click(button.hwnd(), 20, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.IsChecked()) << "a click leaves the checked state to the owner";
    EXPECT_EQ(enters, 1);
    SendMessageW(button.hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(leaves, 1);
    // Released outside: no click.
    SendMessageW(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    SendMessageW(button.hwnd(), WM_LBUTTONUP, 0, At(200, 200));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PageContainerShowsOnePage) {
    PageContainer pages;
    ASSERT_TRUE(pages.Create(root(), Rect{150, 50, 300, 250}));
    for (const char* name : {"常规设置", "下载设置", "热键设置", "歌词设置", "软件更新"}) pages.AddPage(name);
    EXPECT_EQ(pages.Count(), 5);
    EXPECT_EQ(pages.Current(), 1);
    int changes = 0;
    pages.on_page_change = [&](int) { ++changes; };
    pages.SetCurrent(4);
    EXPECT_EQ(pages.Current(), 4);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(IsWindowVisible(pages.Page(i)) != FALSE, i == 4) << i;
    pages.SetCurrent(9);
    EXPECT_EQ(pages.Current(), 4);
    EXPECT_EQ(pages.Page(0), nullptr);
    EXPECT_EQ(changes, 0);
}

TEST_F(ControlsTest, LabelKeepsItsColourAndPaletteChoosesOne) {
    Label label;
    ASSERT_TRUE(label.Create(root(), Rect{20, 60, 100, 24}, "普通颜色"));
    label.SetTextColor(12615935);
    EXPECT_EQ(label.TextColor(), 12615935u);
    EXPECT_EQ(ArgbFromColorref(12615935), 0xFFFF80C0u);
    EXPECT_EQ(ColorrefFromArgb(0xFFFF80C0u), 12615935u);

    ColourPalette palette_box;
    ASSERT_TRUE(palette_box.Create(root(), Rect{150, 60, ColourPalette::kWidth, ColourPalette::kHeight}));
    std::vector<uint32_t> chosen;
    palette_box.on_colour_chosen = [&](uint32_t c) { chosen.push_back(c); };
    palette_box.SetColour(RGB(1, 2, 3));
    EXPECT_EQ(palette_box.Colour(), RGB(1, 2, 3));
    EXPECT_TRUE(chosen.empty());
    uint32_t white = 0;
    ASSERT_TRUE(palette_box.ColourAt(12, 12, &white));
    EXPECT_EQ(white, RGB(255, 255, 255));
    Click(palette_box.hwnd(), 12, 12);
    EXPECT_EQ(chosen, (std::vector<uint32_t>{RGB(255, 255, 255)}));
    EXPECT_EQ(palette_box.Colour(), RGB(255, 255, 255));
    Click(palette_box.hwnd(), 1, 1);  // the margin: no colour
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(ControlsTest, LaterControlsLieAboveAndThePalettePopsUpOverAll) {
    Edit box;
    ASSERT_TRUE(box.Create(root(), Rect{20, 60, 262, 24}));
    ImageButton search;
    ASSERT_TRUE(search.Create(root(), Rect{264, 64, 16, 16}, Glyph::kSearch));
    EXPECT_EQ(ChildWindowFromPointEx(root(), POINT{270, 70}, CWP_SKIPINVISIBLE), search.hwnd());
    EXPECT_EQ(ChildWindowFromPointEx(root(), POINT{100, 70}, CWP_SKIPINVISIBLE), box.hwnd());

    ColourPalette picker;
    ASSERT_TRUE(picker.Create(root(), Rect{0, 0, ColourPalette::kWidth, ColourPalette::kHeight}));
    EXPECT_FALSE(picker.IsVisible());
    ComboBox later;
    ASSERT_TRUE(later.Create(root(), Rect{20, 100, 120, 30}));
    picker.Popup(10, 90);
    EXPECT_TRUE(picker.IsVisible());
    EXPECT_EQ(picker.Left(), 10);
    EXPECT_EQ(ChildWindowFromPointEx(root(), POINT{40, 110}, CWP_SKIPINVISIBLE), picker.hwnd());
}

TEST(Fonts, MissingFamilyFallsBackToAnInstalledOne) {
    std::wstring yahei = ResolveFontFamily("微软雅黑");
    EXPECT_FALSE(yahei.empty());
    std::wstring missing = ResolveFontFamily("没有这个字体");
    EXPECT_FALSE(missing.empty());
    EXPECT_NE(missing, L"没有这个字体");
    EXPECT_FALSE(IsFontInstalled("没有这个字体"));
}

}  // namespace
}  // namespace quavio::forms::test
