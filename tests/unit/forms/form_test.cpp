/*
 * Creates real windows and drives them with direct calls and sent messages, then checks which
 * callbacks ran and with what values. The first two tests build their own forms; the
 * KeyPreviewTest cases take a form and skin host from the fixture and parent their controls to
 * root(). SendMessageW returns after the window has handled the message, so results can be checked
 * at once. Activation changes are followed by Pump(), which drains the queue before the focus is
 * checked.
 */
#include <shlobj.h>

#include <thread>

#include "tests/unit/forms/kit_fixture.h"

namespace quavio::forms::test {
namespace {

TEST(FormLife, CreatedRunsOnceAndShowHideMoveCloseReport) {
    Form form;
    FormSpec spec;
    spec.caption = "事件窗口";
    spec.bounds = Rect{10, 20, 300, 200};
    ASSERT_TRUE(form.Create(spec));
    EXPECT_FALSE(form.IsVisible());
    EXPECT_EQ(form.Caption(), "事件窗口");

    // The callbacks capture these locals by reference, so flipping allow_close later changes what
    // on_closing answers without installing it again.
    int created = 0, shown = 0, hidden = 0, destroyed = 0;
    std::vector<std::pair<int, int>> moves;
    bool allow_close = false;
    form.on_created = [&] { ++created; };
    form.on_shown = [&] { ++shown; };
    form.on_hidden = [&] { ++hidden; };
    form.on_moved = [&](int x, int y) { moves.emplace_back(x, y); };
    form.on_closing = [&] { return allow_close; };
    form.on_destroyed = [&] { ++destroyed; };

    // Across both Load calls on_created must run once, and just the call with true may count as a
    // show.
    form.Load(false);
    form.Load(true);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(form.IsVisible());
    EXPECT_EQ(shown, 1);
    form.Hide();
    EXPECT_EQ(hidden, 1);

    form.SetPosition(120, 90);
    // The last report alone is compared, so the number of move reports is left open.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), std::make_pair(120, 90));

    // A false from on_closing vetoes the close and the window stays; the second Close gets true
    // and goes through to on_destroyed.
    form.Close();
    EXPECT_TRUE(form.IsCreated()) << "closing refused";
    allow_close = true;
    form.Close();
    EXPECT_FALSE(form.IsCreated());
    EXPECT_EQ(destroyed, 1);
}

TEST(FormLife, ModalRunsUntilEndModal) {
    Form owner;
    FormSpec spec;
    spec.caption = "Owner";
    ASSERT_TRUE(owner.Create(spec));
    owner.Load(true);
    Form dialog;
    spec.caption = "Dialog";
    // The owner must already be created here, as its handle goes into the spec.
    spec.owner = owner.hwnd();
    ASSERT_TRUE(dialog.Create(spec));
    bool owner_disabled = false;
    // ShowModal blocks this thread, so the dialog has to be ended from inside its message loop.
    // The tick first samples the owner's enabled state, which is back to enabled once ShowModal
    // returns, and then ends the loop with 7, the value ShowModal hands back.
    Timer end([&] {
        owner_disabled = !IsWindowEnabled(owner.hwnd());
        dialog.EndModal(7);
    });
    end.SetInterval(30);
    EXPECT_EQ(dialog.ShowModal(), 7);
    end.Stop();
    EXPECT_TRUE(owner_disabled);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_FALSE(dialog.IsVisible());
}

class KeyPreviewTest : public KitTest {};

TEST_F(KeyPreviewTest, KeysInChildControlsReachTheFormFirstWithModifiers) {
    Edit edit;
    ASSERT_TRUE(edit.Create(root(), Rect{20, 60, 200, 28}));
    std::vector<std::pair<int, int>> downs, ups;
    bool swallow = false;
    form.on_key_down = [&](int key, int mods) {
        downs.emplace_back(key, mods);
        return swallow;
    };
    form.on_key_up = [&](int key, int mods) {
        ups.emplace_back(key, mods);
        return false;
    };
    int edit_keys = 0;
    edit.on_key_down = [&](int, int) {
        ++edit_keys;
        return false;
    };

    // A sent key message does not change the thread's key state, so Ctrl and Alt are put down by
    // hand; the high bit marks a key as held. Reading the table first keeps the other entries as
    // they are.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(edit.hwnd(), WM_KEYDOWN, 'S', 0);
    SendMessageW(edit.hwnd(), WM_KEYUP, 'S', 0xC0000001);
    // Without this release the space key further down would be reported with Ctrl and Alt instead
    // of 0.
    keys[VK_CONTROL] = 0;
    keys[VK_MENU] = 0;
    SetKeyboardState(keys);

    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_pair(int('S'), kModCtrl | kModAlt));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], std::make_pair(int('S'), kModCtrl | kModAlt));
    // The form's handler returned false, so the edit got the key down as well.
    EXPECT_EQ(edit_keys, 1);

    // A swallowed key never reaches the control.
    swallow = true;
    // Nothing translates sent messages, so the WM_CHAR that would follow the key is sent by hand.
    // Swallowing has to stop both: the count stays at 1 and the text stays empty.
    SendMessageW(edit.hwnd(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(edit.hwnd(), WM_CHAR, L' ', 0);
    EXPECT_EQ(edit_keys, 1);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(downs.back(), std::make_pair(int(VK_SPACE), 0));
}

TEST_F(KeyPreviewTest, FocusedControlKeepsTheFocusAcrossActivation) {
    // Two edits, so that giving the focus back to the first child instead of the last focused one
    // would fail.
    Edit first, second;
    ASSERT_TRUE(first.Create(root(), Rect{20, 60, 200, 28}));
    ASSERT_TRUE(second.Create(root(), Rect{20, 100, 200, 28}));
    SetForegroundWindow(form.hwnd());
    second.Focus();
    Form other;
    FormSpec spec;
    spec.caption = "Other";
    spec.bounds = Rect{600, 40, 200, 200};
    ASSERT_TRUE(other.Create(spec));
    other.Load(true);
    SetActiveWindow(other.hwnd());
    Pump();
    EXPECT_FALSE(second.HasFocus());
    // No Focus() call follows; reactivating the form must itself restore the focus to second.
    SetActiveWindow(form.hwnd());
    Pump();
    EXPECT_TRUE(second.HasFocus());
}

// A shell drop of these paths, as Explorer hands it over.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths) {
    // Starts at 1 for the extra null that ends the list; each path adds its length and its own
    // null. Paths of 12 and 11 characters need 1 + 13 + 12 = 26.
    size_t chars = 1;
    for (const auto& p : paths) chars += p.size() + 1;
    // GHND gives a movable block filled with zeros, so the DROPFILES fields not set below are 0.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the byte offset from the start of the block to the names, the same place that drop
    // + 1 points to.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* out = reinterpret_cast<wchar_t*>(drop + 1);
    for (const auto& p : paths) {
        wcscpy(out, p.c_str());
        out += p.size() + 1;
    }
    *out = 0;
    GlobalUnlock(memory);
    return memory;
}

TEST_F(KeyPreviewTest, DroppedFilesReachTheFormAndAnEmbeddedPanel) {
    std::vector<std::string> on_form, on_panel;
    form.AcceptFiles(true);
    form.on_files_dropped = [&](const std::vector<std::string>& p) { on_form = p; };
    SendMessageW(form.hwnd(), WM_DROPFILES, WPARAM(MakeDrop({L"C:\\音乐\\晴天.MP3", L"D:\\a b.flac"})), 0);
    EXPECT_EQ(on_form, (std::vector<std::string>{"C:\\音乐\\晴天.MP3", "D:\\a b.flac"}));

    GroupBox panel;
    ASSERT_TRUE(panel.Create(root(), Rect{1, 60, 280, 300}));
    panel.AcceptFiles(true);
    // Sending WM_DROPFILES directly bypasses the shell's check for this style, so the style is
    // tested separately.
    EXPECT_TRUE(GetWindowLongW(panel.hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    panel.on_files_dropped = [&](const std::vector<std::string>& p) { on_panel = p; };
    SendMessageW(panel.hwnd(), WM_DROPFILES, WPARAM(MakeDrop({L"E:\\稻香.mp3"})), 0);
    EXPECT_EQ(on_panel, (std::vector<std::string>{"E:\\稻香.mp3"}));
}

TEST_F(KeyPreviewTest, MouseDownAnywhereIsReported) {
    Button button;
    ASSERT_TRUE(button.Create(root(), Rect{20, 60, 80, 30}, "按钮"));
    int downs = 0;
    form.on_mouse_down = [&](int, int) { ++downs; };
    // The click goes to the button's window, yet the form must report it, once for the press and
    // not for the move or the release.
    Click(button.hwnd(), 5, 5);
    EXPECT_EQ(downs, 1);
}

TEST_F(KeyPreviewTest, CursorIsSetFromAnyThread) {
    // This thread is stuck in join() and handles no messages meanwhile, so a setter that waited
    // for the form's thread to answer would hang here.
    std::thread worker([&] { SetWindowCursor(form.hwnd(), CursorKind::kHand); });
    worker.join();
    EXPECT_EQ(WindowCursor(form.hwnd()), CursorKind::kHand);
    Pump();
    // The form answers WM_SETCURSOR over its client area itself.
    EXPECT_TRUE(SendMessageW(form.hwnd(), WM_SETCURSOR, WPARAM(form.hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    // With a null instance LoadCursorW returns a shared system cursor, so two loads give the same
    // handle and can be compared.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));
    std::thread back([&] { SetWindowCursor(form.hwnd(), CursorKind::kDefault); });
    back.join();
    EXPECT_EQ(WindowCursor(form.hwnd()), CursorKind::kDefault);
}

}  // namespace
}  // namespace quavio::forms::test
