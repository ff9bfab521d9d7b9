// The hotkey service on a kit skin host, and the dispatch of pressed ids to
// Playcore's player commands with the 500 ms lock-out on an injected clock.
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/hotkeys/hotkeys.h"
#include "program/shell.h"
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

}  // namespace
}  // namespace quavio
