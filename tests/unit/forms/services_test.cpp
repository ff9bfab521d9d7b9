/*
 * Tests the kit's services outside a form: tray icon, popup menu, timer and message box. Real
 * shell and user actions are replaced by sent messages, by the shell_notify and message box
 * handlers, or by environment variables, so nobody has to click. The handlers record what they
 * were given in local vectors, which the tests then compare in order.
 */
#include <stdio.h>

#include "tests/unit/forms/kit_fixture.h"

namespace quavio::forms::test {
namespace {

TEST(Tray, CallbackMessagesBecomeClicksAndTheShellRestartReAdds) {
    HICON icon = CreateAppIcon(32);
    ASSERT_NE(icon, nullptr);
    TrayIcon tray;
    std::vector<int> clicks;
    tray.on_click = [&](int op) { clicks.push_back(op); };
    ASSERT_TRUE(tray.Add(icon, "Quavio"));
    EXPECT_TRUE(tray.IsShown());
    HWND w = tray.message_window();
    // The mouse message travels in lParam. The left click is reported on button up, so the down
    // before it adds nothing, and neither does the mouse move.
    SendMessageW(w, kMsgTrayCallback, 1, WM_LBUTTONDOWN);
    SendMessageW(w, kMsgTrayCallback, 1, WM_LBUTTONUP);
    SendMessageW(w, kMsgTrayCallback, 1, WM_RBUTTONUP);
    SendMessageW(w, kMsgTrayCallback, 1, WM_LBUTTONDBLCLK);
    SendMessageW(w, kMsgTrayCallback, 1, WM_MOUSEMOVE);
    EXPECT_EQ(clicks, (std::vector<int>{kTrayLeftClick, kTrayRightClick, kTrayLeftDoubleClick}));
    // The shell broadcasts this message when its taskbar is created. Registering the same name
    // gives the same number, so the test can stand in for the shell.
    SendMessageW(w, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(tray.IsShown());
    tray.Remove();
    EXPECT_FALSE(tray.IsShown());
    SendMessageW(w, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_FALSE(tray.IsShown()) << "a removed icon stays removed";
    DestroyIcon(icon);
}

TEST(Tray, AnIconTheShellRefusedIsOfferedAgainUntilItIsShown) {
    HICON icon = CreateAppIcon(16);
    TrayIcon tray;
    std::vector<DWORD> calls;
    bool shell_ready = false;
    // Takes the place of the shell call: it records every action and refuses all but NIM_DELETE
    // until shell_ready is set.
    tray.shell_notify = [&](DWORD action, NOTIFYICONDATAW& data) {
        calls.push_back(action);
        EXPECT_EQ(data.hIcon, icon);
        return shell_ready || action == NIM_DELETE;
    };
    EXPECT_FALSE(tray.Add(icon, "Quavio"));
    EXPECT_FALSE(tray.IsShown());
    // A refused add is followed by a modify, in case the icon is there after all. With both
    // refused, Add returns false but the icon is kept for later tries.
    EXPECT_EQ(calls, (std::vector<DWORD>{NIM_ADD, NIM_MODIFY}));
    HWND w = tray.message_window();
    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");

    // The slow timer offers it again while the shell still refuses...
    calls.clear();
    // The timer message is sent by hand, so the test need not wait for the interval.
    SendMessageW(w, WM_TIMER, TrayIcon::kRetryTimerId, 0);
    EXPECT_EQ(calls, (std::vector<DWORD>{NIM_ADD, NIM_MODIFY}));
    EXPECT_FALSE(tray.IsShown());
    // ...and the shell announcing itself gets it shown.
    shell_ready = true;
    calls.clear();
    SendMessageW(w, taskbar_created, 0, 0);
    EXPECT_TRUE(tray.IsShown());
    // The add succeeds at once this time, so no modify follows.
    EXPECT_EQ(calls, std::vector<DWORD>{NIM_ADD});
    // Shown, a late tick asks nothing more.
    calls.clear();
    SendMessageW(w, WM_TIMER, TrayIcon::kRetryTimerId, 0);
    EXPECT_TRUE(calls.empty());

    // A restarted shell that refuses at first: the timer takes over again.
    shell_ready = false;
    // The icon counted as shown until now; a new taskbar has lost it, and the refused add must
    // turn IsShown() to false.
    SendMessageW(w, taskbar_created, 0, 0);
    EXPECT_FALSE(tray.IsShown());
    shell_ready = true;
    SendMessageW(w, WM_TIMER, TrayIcon::kRetryTimerId, 0);
    EXPECT_TRUE(tray.IsShown());

    // An add the busy shell carried out although it reported failure is
    // found by the modify.
    tray.Remove();
    calls.clear();
    tray.shell_notify = [&](DWORD action, NOTIFYICONDATAW&) {
        calls.push_back(action);
        // Only the add fails. The modify that succeeds shows that the icon exists, so Add returns
        // true.
        return action != NIM_ADD;
    };
    EXPECT_TRUE(tray.Add(icon, "Quavio"));
    EXPECT_EQ(calls, (std::vector<DWORD>{NIM_ADD, NIM_MODIFY}));

    // Removed, nothing is offered any more.
    tray.shell_notify = [&](DWORD action, NOTIFYICONDATAW&) {
        calls.push_back(action);
        return false;
    };
    // This handler refuses even the delete, yet the icon must count as removed. The list is
    // cleared afterwards so that just the tick and the broadcast are judged.
    tray.Remove();
    calls.clear();
    SendMessageW(w, WM_TIMER, TrayIcon::kRetryTimerId, 0);
    SendMessageW(w, taskbar_created, 0, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(tray.IsShown());
    DestroyIcon(icon);
}

TEST(Menu, CheckMarksEnabledStateAndInvoke) {
    PopupMenu menu;
    std::vector<int> ran;
    menu.AddItem(1, "主界面", [&] { ran.push_back(1); });
    menu.AddItem(2, "锁定歌词", [&] { ran.push_back(2); });
    menu.AddSeparator();
    menu.AddItem(3, "退出", [&] { ran.push_back(3); });
    // Number 3 is taken, so this item is not added: the count stays at three items plus the
    // separator, and Invoke(3) still runs the first action.
    menu.AddItem(3, "重复的编号");
    EXPECT_EQ(menu.Count(), 4);
    menu.SetChecked(2, true);
    EXPECT_TRUE(menu.IsChecked(2));
    menu.SetChecked(2, !menu.IsChecked(2));
    EXPECT_FALSE(menu.IsChecked(2));
    menu.SetEnabled(1, false);
    EXPECT_FALSE(menu.IsEnabled(1));
    // Item 1 is disabled and 99 does not exist; both calls do nothing, so 3 alone is recorded.
    menu.Invoke(1);
    menu.Invoke(3);
    menu.Invoke(99);
    EXPECT_EQ(ran, (std::vector<int>{3}));
}

TEST(Timers, IntervalChangesAndTicksArrive) {
    int ticks = 0;
    Timer timer([&] { ++ticks; });
    EXPECT_FALSE(timer.IsRunning());
    timer.SetInterval(500);
    EXPECT_EQ(timer.Interval(), 500);
    // SetInterval also starts the timer, and a new value replaces that of a running one. At 500
    // the two ticks would take about a second; at 10 they come quickly.
    timer.SetInterval(10);
    EXPECT_TRUE(timer.IsRunning());
    // Ticks arrive through the message queue, so the test has to pump while it waits.
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    int stopped_at = ticks;
    Pump();
    EXPECT_EQ(ticks, stopped_at);
    // Fire runs the callback directly, even on a stopped timer.
    timer.Fire();
    EXPECT_EQ(ticks, stopped_at + 1);
}

TEST(MessageBoxes, HandlerSeamAnswersWithoutAPerson) {
    std::vector<MessageBoxRequest> seen;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        seen.push_back(r);
        return IDNO;
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "文件不存在,是否要删除这首歌曲", "", MB_YESNO | MB_ICONINFORMATION), IDNO);
    // An empty handler removes the seam. The lambda refers to seen, which ends with this test, and
    // the next test needs the path without a handler.
    SetMessageBoxHandler({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "文件不存在,是否要删除这首歌曲");
    EXPECT_EQ(seen[0].type, UINT(MB_YESNO | MB_ICONINFORMATION));
}

TEST(MessageBoxes, EnvironmentSeamLogsTheText) {
    wchar_t folder[MAX_PATH], path[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // Passing 0 makes the system pick a unique name and create the file.
    GetTempFileNameW(folder, L"qmb", 0, path);
    SetEnvironmentVariableW(L"QUAVIO_MESSAGE_BOX_LOG", path);
    // With the log variable set the box is answered without being shown: OK for a plain box, Yes
    // for a yes/no question, unless the answer variable holds a number. 7 is IDNO.
    EXPECT_EQ(ShowMessageBox(nullptr, "删除失败", "", MB_ICONERROR), IDOK);
    EXPECT_EQ(ShowMessageBox(nullptr, "确定吗", "Quavio", MB_YESNO), IDYES);
    SetEnvironmentVariableW(L"QUAVIO_MESSAGE_BOX_ANSWER", L"7");
    EXPECT_EQ(ShowMessageBox(nullptr, "再问一次", "", MB_YESNO), IDNO);
    // A null value deletes the variable, so boxes in later tests are not answered this way.
    SetEnvironmentVariableW(L"QUAVIO_MESSAGE_BOX_ANSWER", nullptr);
    SetEnvironmentVariableW(L"QUAVIO_MESSAGE_BOX_LOG", nullptr);
    // Binary mode keeps the \r\n pairs that the comparison expects.
    FILE* f = _wfopen(path, L"rb");
    ASSERT_NE(f, nullptr);
    char buffer[512] = {};
    size_t n = fread(buffer, 1, sizeof(buffer) - 1, f);
    fclose(f);
    DeleteFileW(path);
    std::string log(buffer, n);
    // Each box appends one line of type, caption and text divided by bars. An empty caption leaves
    // two bars together, as in 16||删除失败.
    std::string expected = std::to_string(MB_ICONERROR) + "||删除失败\r\n" + std::to_string(MB_YESNO) +
                           "|Quavio|确定吗\r\n" + std::to_string(MB_YESNO) + "||再问一次\r\n";
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace quavio::forms::test
