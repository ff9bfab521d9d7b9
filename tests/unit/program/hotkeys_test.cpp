// The hotkey service on a kit skin host, and the dispatch of pressed ids to
// Playcore's player commands with the 500 ms lock-out on an injected clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/forms.h"
#include "platform/hotkeys/hotkeys.h"
#include "program/shell.h"
#include "tests/unit/program/config_file.h"
#include "tests/unit/program/fake_log.h"

namespace quavio {
namespace {

struct HostedForm {
    forms::Form form;
    forms::SkinHost host;
    std::vector<std::pair<forms::NotifyKind, int32_t>> notes;
    HostedForm() {
        forms::FormSpec spec;
        spec.caption = "hotkey host";
        form.Create(spec);
        host.Create(form);
        host.on_notify = [this](forms::NotifyKind k, int32_t v, int32_t) { notes.emplace_back(k, v); };
    }
};

TEST(HotkeyService, ModifierValuesMapToWindowsFlags) {
    EXPECT_EQ(WindowsModifiers(1), UINT(MOD_CONTROL));
    EXPECT_EQ(WindowsModifiers(2), UINT(MOD_SHIFT));
    EXPECT_EQ(WindowsModifiers(4), UINT(MOD_ALT));
    EXPECT_EQ(WindowsModifiers(5), UINT(MOD_CONTROL | MOD_ALT));
    EXPECT_EQ(WindowsModifiers(6), UINT(MOD_SHIFT | MOD_ALT));
    EXPECT_EQ(WindowsModifiers(0x41), UINT(MOD_CONTROL));  // "A + B": only the known bits count
}

TEST(HotkeyService, RegistersOnTheSkinHostAndReportsPressesWithTheId) {
    HostedForm f;
    HotkeyService service;
    const int32_t a = service.Register(f.form.hwnd(), f.host.hwnd(), 5, 'S');
    const int32_t b = service.Register(f.form.hwnd(), f.host.hwnd(), 4, VK_F5);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(service.Register(f.form.hwnd(), f.host.hwnd(), 5, 'S'), 0);  // taken
    EXPECT_EQ(service.Register(f.form.hwnd(), f.host.hwnd(), 5, 0), 0);    // no key

    // What the system posts when the combination is pressed.
    PostMessageW(f.host.hwnd(), WM_HOTKEY, b, MAKELPARAM(MOD_ALT, VK_F5));
    test::PumpPending();
    ASSERT_EQ(f.notes.size(), 1u);
    EXPECT_EQ(f.notes[0].first, forms::NotifyKind::kHotkey);
    EXPECT_EQ(f.notes[0].second, b);

    service.Unregister(f.form.hwnd(), a);
    service.Unregister(f.form.hwnd(), a);  // twice is harmless
    EXPECT_GT(service.Register(f.form.hwnd(), f.host.hwnd(), 5, 'S'), 0);  // free again
}

TEST(HotkeyDispatch, PressedIdsDrivePlaycoreOncePer500ms) {
    test::ClearFakeLog();
    Shell shell;
    shell.modules.SetFolder(test::FakesFolder());
    uint32_t now = 100000;
    shell.clock = [&] { return now; };
    for (int f = 0; f < HotkeyIdRecord::kFieldCount; ++f) shell.hotkeys.ids[f] = 11 + f;

    for (int f = 0; f < HotkeyIdRecord::kFieldCount; ++f) {
        DispatchHotkey(shell, 11 + f);
        now += 600;
    }
    DispatchHotkey(shell, 11);   // 播放暂停 ...
    now += 300;
    DispatchHotkey(shell, 13);   // ... and 下一首 300 ms later: ignored
    now += 200;
    DispatchHotkey(shell, 13);   // 500 ms after the first: runs
    DispatchHotkey(shell, 999);  // unknown
    std::vector<std::string> want;
    for (int code : {1, 0, 2, 16, 15, 14, 13, 12, 11, 7, 1, 2})
        want.push_back("Playcore 歌词回调事件(" + std::to_string(code) + ")");
    EXPECT_EQ(test::FakeLog(), want);
}

TEST(HotkeyDispatch, DisablingUnregistersEveryRegisteredId) {
    HostedForm f;
    Shell shell;
    shell.main_window = f.form.hwnd();
    shell.hotkeys.ids[0] = shell.hotkey_service.Register(f.form.hwnd(), f.host.hwnd(), 1, 'Q');
    ASSERT_GT(shell.hotkeys.ids[0], 0);
    SetHotkeysEnabled(shell, 0);
    EXPECT_GT(shell.hotkey_service.Register(f.form.hwnd(), f.host.hwnd(), 1, 'Q'), 0);
}

// Whether a combination is taken, by trying it on a window of our own.
bool Taken(int32_t modifiers, UINT key) {
    HostedForm probe;
    if (!RegisterHotKey(probe.host.hwnd(), 0x7000, WindowsModifiers(modifiers), key)) return true;
    UnregisterHotKey(probe.host.hwnd(), 0x7000);
    return false;
}

struct ShellWithBoxes {
    HostedForm f;
    Shell shell;
    std::vector<forms::MessageBoxRequest> boxes;
    ShellWithBoxes() {
        shell.main_window = f.form.hwnd();
        shell.skin_host = f.host.hwnd();
        forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
    }
    ~ShellWithBoxes() {
        SetHotkeysEnabled(shell, 0);
        forms::SetMessageBoxHandler({});
        test::RemoveConfigFile();
    }
    int32_t Id(int field) const { return shell.hotkeys.ids[field]; }
};

TEST(HotkeyRegistration, ConfiguredTextsRegisterAbsentAndEmptyKeysStayFree) {
    test::WriteConfigLines({
        "[热键]",
        "播放暂停=",                  // present but empty: not registered, no message
        "上一首=ctrl+alt+s",
        "快进=Ctrl + Caps Lock",
        "快退=F5",                    // one part
        "增大音量=Ctrl + Shift + Alt + S",
        "静音=Ctrl + Alt + S",        // 上一首 holds it already
        "显示隐藏歌词=Shift + Alt + 回车",
        // 下一首, 减小音量 and 锁定解锁歌词 are absent
    });
    ShellWithBoxes t;
    SetHotkeysEnabled(t.shell, 1);
    using R = HotkeyIdRecord;
    EXPECT_EQ(t.Id(R::kPlayPause), 0);
    EXPECT_FALSE(Taken(kHotkeyAlt, VK_F5));
    EXPECT_GT(t.Id(R::kPrevious), 0);
    EXPECT_GT(t.Id(R::kForward), 0);
    EXPECT_TRUE(Taken(kHotkeyCtrl, VK_CAPITAL));
    EXPECT_EQ(t.Id(R::kBack), 0);
    EXPECT_EQ(t.Id(R::kVolumeUp), 0);
    EXPECT_EQ(t.Id(R::kMute), 0);
    EXPECT_GT(t.Id(R::kToggleLyrics), 0);
    EXPECT_TRUE(Taken(kHotkeyShift | kHotkeyAlt, VK_RETURN));
    // Absent keys take nothing from other programs, not even the defaults
    // the settings window shows for them.
    EXPECT_EQ(t.Id(R::kNext), 0);
    EXPECT_FALSE(Taken(kHotkeyAlt, VK_RIGHT));
    EXPECT_EQ(t.Id(R::kVolumeDown), 0);
    EXPECT_FALSE(Taken(kHotkeyAlt, VK_DOWN));
    EXPECT_EQ(t.Id(R::kToggleLock), 0);
    EXPECT_FALSE(Taken(kHotkeyCtrl | kHotkeyAlt, 'E'));

    std::vector<int32_t> ids;
    for (int32_t id : t.shell.hotkeys.ids) {
        EXPECT_NE(id, kHandOffCode);
        if (id > 0) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "an id given twice";

    // One box per refused text, in registration order, with the blank-free text.
    std::vector<std::string> texts;
    for (const auto& b : t.boxes) {
        texts.push_back(b.text);
        EXPECT_EQ(b.type, UINT(MB_ICONINFORMATION | MB_OK));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "F5  注册热键失败,请更换热键重新注册",
                         "Ctrl+Shift+Alt+S  注册热键失败,请更换热键重新注册",
                         "Ctrl+Alt+S  注册热键失败,请更换热键重新注册",
                     }));

    // A pressed hotkey reaches the skin host with the stored id.
    std::vector<int32_t> notified;
    t.f.host.on_notify = [&](forms::NotifyKind, int32_t v, int32_t) { notified.push_back(v); };
    PostMessageW(t.f.host.hwnd(), WM_HOTKEY, t.Id(R::kPrevious), 0);
    test::PumpPending();
    EXPECT_EQ(notified, std::vector<int32_t>{t.Id(R::kPrevious)});
}

TEST(HotkeyRegistration, DisablingFreesAllAndEnablingReadsTheTextsAgain) {
    test::WriteConfigLines({"[热键]", "播放暂停=Ctrl + Alt + F9", "上一首=Alt + ←"});
    ShellWithBoxes t;
    SetHotkeysEnabled(t.shell, 1);
    EXPECT_TRUE(Taken(kHotkeyCtrl | kHotkeyAlt, VK_F9));
    EXPECT_TRUE(Taken(kHotkeyAlt, VK_LEFT));
    SetHotkeysEnabled(t.shell, 0);
    EXPECT_FALSE(Taken(kHotkeyCtrl | kHotkeyAlt, VK_F9));
    EXPECT_FALSE(Taken(kHotkeyAlt, VK_LEFT));

    test::WriteConfigLines({"[热键]", "播放暂停=Ctrl + Alt + F8", "上一首="});
    SetHotkeysEnabled(t.shell, 1);
    EXPECT_FALSE(Taken(kHotkeyCtrl | kHotkeyAlt, VK_F9));
    EXPECT_TRUE(Taken(kHotkeyCtrl | kHotkeyAlt, VK_F8));
    EXPECT_FALSE(Taken(kHotkeyAlt, VK_LEFT));
    EXPECT_EQ(t.shell.hotkeys.ids[HotkeyIdRecord::kPrevious], 0);
    // Enabling again without disabling first does not fail on our own keys.
    SetHotkeysEnabled(t.shell, 1);
    EXPECT_GT(t.shell.hotkeys.ids[HotkeyIdRecord::kPlayPause], 0);
    EXPECT_TRUE(t.boxes.empty());
}

TEST(HotkeyRegistration, RegisterHotkeyTextReturnsTheBlankFreeFormAndParts) {
    ShellWithBoxes t;
    std::string text = "Ctrl + Shift + →";
    int32_t modifiers = 0, key = 0;
    const int32_t id = RegisterHotkeyText(t.shell, text, modifiers, key);
    EXPECT_GT(id, 0);
    EXPECT_EQ(text, "Ctrl+Shift+→");
    EXPECT_EQ(modifiers, 3);
    EXPECT_EQ(key, VK_RIGHT);
    std::string again = "ctrl+shift+→";
    EXPECT_EQ(RegisterHotkeyText(t.shell, again, modifiers, key), 0);  // already held
    t.shell.hotkey_service.Unregister(t.shell.main_window, id);
}

}  // namespace
}  // namespace quavio
