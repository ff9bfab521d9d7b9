// A gallery of every control of the forms kit, for screenshots:
//   forms_gallery.exe [--skin picture-file] [--open-combo] [--menu] [--log file]
// The window's title is "Quavio Gallery"; it closes on WM_CLOSE. With --log,
// user events are appended to the file as UTF-8 lines ("search:<text>",
// "caption:<id>", "moved:<x>,<y>", "key:<code>") for input tests.
#include <windows.h>
#include <shellapi.h>

#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

using namespace quavio::forms;

namespace {

std::wstring g_log;

void Log(const std::string& gbk) {
    if (g_log.empty()) return;
    int n = MultiByteToWideChar(936, 0, gbk.c_str(), -1, nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(936, 0, gbk.c_str(), -1, wide.data(), n);
    n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), n, nullptr, nullptr);
    FILE* f = _wfopen(g_log.c_str(), L"ab");
    if (!f) return;
    fprintf(f, "%s\n", utf8.c_str());
    fclose(f);
}

std::vector<uint8_t> ReadFileBytes(const wchar_t* path) {
    std::vector<uint8_t> bytes;
    FILE* f = _wfopen(path, L"rb");
    if (!f) return bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

template <typename T>
T& Make(std::vector<std::unique_ptr<Window>>& owned) {
    owned.push_back(std::make_unique<T>());
    return static_cast<T&>(*owned.back());
}

Label& Heading(std::vector<std::unique_ptr<Window>>& owned, HWND parent, int x, int y, const char* text) {
    auto& label = Make<Label>(owned);
    label.Create(parent, Rect{x, y, 240, 22}, text);
    Font f;
    f.size = 13;
    f.bold = true;
    label.SetFont(f);
    label.SetTextColor(ColorrefFromArgb(palette::kTextDim));
    auto& line = Make<Label>(owned);
    line.Create(parent, Rect{x, y + 24, 280, 1}, "");
    line.SetLine(true);
    line.SetBackColor(0, 100);
    return label;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<uint8_t> skin;
    bool open_combo = false;
    bool open_menu = false;
    std::wstring log_path;
    for (int i = 1; i < argc; ++i) {
        std::wstring a = argv[i];
        if (a == L"--skin" && i + 1 < argc) skin = ReadFileBytes(argv[++i]);
        if (a == L"--open-combo") open_combo = true;
        if (a == L"--menu") open_menu = true;
        if (a == L"--log" && i + 1 < argc) log_path = argv[++i];
    }

    std::vector<std::unique_ptr<Window>> owned;
    Form form;
    FormSpec spec;
    spec.caption = "Quavio Gallery";
    spec.bounds = Rect{0, 0, 1000, 660};
    spec.centred = true;
    HICON icon = CreateAppIcon(32);
    spec.icon = icon;
    form.Create(spec);
    SkinHost host;
    host.Create(form);
    host.SetTitle("Quavio 控件一览");
    host.SetCaptionHeight(48);
    host.ShowMinimiseButton(true);
    host.AddCaptionButton(3, Glyph::kSettings);
    host.AddCaptionButton(2, Glyph::kSkin);
    host.AddCaptionButton(1, Glyph::kLayout);
    if (!skin.empty()) host.SetBackgroundPicture(skin);
    HWND root = host.hwnd();

    auto& search = Make<Edit>(owned);
    EditOptions search_options;
    search_options.cue = "搜索歌曲、歌手、专辑";
    search.Create(root, Rect{330, 12, 262, 26}, search_options);
    auto& search_button = Make<ImageButton>(owned);
    search_button.Create(root, Rect{566, 15, 22, 20}, Glyph::kSearch);
    auto& downloads = Make<ImageButton>(owned);
    downloads.Create(root, Rect{604, 13, 80, 24}, Glyph::kNone, "下载列表");

    // Column 1: the player bar's controls inside an embedded panel.
    auto& bar = Make<GroupBox>(owned);
    bar.Create(root, Rect{0, 0, 310, 186}, "播放控制");
    bar.SetFramed(true);
    bar.SetFill(WithAlpha(palette::kSurface, 150));
    bar.EmbedInto(root, 20, 64);
    HWND b = bar.hwnd();
    auto& prev = Make<ImageButton>(owned);
    prev.Create(b, Rect{16, 34, 40, 40}, Glyph::kPrevious);
    auto& play = Make<ImageButton>(owned);
    play.Create(b, Rect{58, 29, 50, 50}, Glyph::kPlay);
    play.SetGlyph(Glyph::kPlay, Glyph::kPause);
    play.SetProminent(true);
    play.SetChecked(true);
    auto& next = Make<ImageButton>(owned);
    next.Create(b, Rect{110, 34, 40, 40}, Glyph::kNext);
    auto& title = Make<Label>(owned);
    title.Create(b, Rect{160, 30, 140, 24}, "晴天 - 周杰伦");
    Font title_font;
    title_font.size = 15;
    title_font.bold = true;
    title.SetFont(title_font);
    auto& time = Make<Label>(owned);
    time.Create(b, Rect{160, 54, 140, 20}, "01:23 / 04:29");
    time.SetTextColor(ColorrefFromArgb(palette::kTextDim));
    auto& progress = Make<Slider>(owned);
    progress.Create(b, Rect{14, 88, 282, 16}, 0, 1000);
    progress.SetPosition(310);
    Glyph modes[] = {Glyph::kModeSingle, Glyph::kModeRepeatOne, Glyph::kModeOrder, Glyph::kModeShuffle,
                     Glyph::kModeRepeatList};
    for (int i = 0; i < 5; ++i) {
        auto& mode = Make<RadioButton>(owned);
        mode.Create(b, Rect{16 + i * 24, 122, 18, 14}, "", 1);
        if (i == 3) mode.SetChecked(true);
        auto& glyph = Make<ImageButton>(owned);
        glyph.Create(b, Rect{14 + i * 24, 140, 22, 22}, modes[i]);
        glyph.SetChecked(i == 3);
    }
    auto& lyrics = Make<ImageButton>(owned);
    lyrics.Create(b, Rect{142, 120, 32, 32}, Glyph::kLyrics);
    lyrics.SetChecked(true);
    auto& mute = Make<ImageButton>(owned);
    mute.Create(b, Rect{182, 126, 22, 20}, Glyph::kVolume);
    mute.SetGlyph(Glyph::kVolume, Glyph::kMute);
    auto& volume = Make<Slider>(owned);
    volume.Create(b, Rect{206, 128, 88, 16}, 0, 100);
    volume.SetPosition(70);

    // Column 1, below: settings-style controls.
    int y = 266;
    Heading(owned, root, 24, y, "启动时");
    auto& autoplay = Make<CheckBox>(owned);
    autoplay.Create(root, Rect{24, y + 34, 150, 24}, "自动播放歌曲");
    autoplay.SetChecked(true);
    auto& restore = Make<CheckBox>(owned);
    restore.Create(root, Rect{170, y + 34, 150, 24}, "恢复退出时窗口位置");
    Heading(owned, root, 24, y + 68, "点击关闭时");
    auto& tray = Make<RadioButton>(owned);
    tray.Create(root, Rect{24, y + 102, 280, 24}, "最小化到系统托盘,不退出程序", 2);
    auto& quit = Make<RadioButton>(owned);
    quit.Create(root, Rect{24, y + 128, 200, 24}, "退出程序", 2);
    quit.SetChecked(true);
    Heading(owned, root, 24, y + 162, "字体设置");
    auto& font_name = Make<ComboBox>(owned);
    font_name.Create(root, Rect{24, y + 196, 130, 30});
    for (const char* n : {"微软雅黑", "黑体", "宋体", "楷体"}) font_name.AddItem(n);
    font_name.SetSelection(1);
    auto& font_size = Make<ComboBox>(owned);
    font_size.Create(root, Rect{164, y + 196, 80, 30});
    for (int s = 50; s >= 20; s -= 2) font_size.AddItem(std::to_string(s), s);
    font_size.SetSelection(11);
    auto& folder = Make<Edit>(owned);
    folder.Create(root, Rect{24, y + 238, 190, 28});
    folder.SetText("C:\\Quavio\\音乐");
    auto& change = Make<Button>(owned);
    change.Create(root, Rect{222, y + 238, 86, 28}, "更改目录");
    auto& ok = Make<Button>(owned);
    ok.Create(root, Rect{24, y + 290, 86, 32}, "确定", ButtonStyle::kAccent);
    auto& cancel = Make<Button>(owned);
    cancel.Create(root, Rect{118, y + 290, 86, 32}, "取消");
    auto& apply = Make<Button>(owned);
    apply.Create(root, Rect{212, y + 290, 86, 32}, "应用", ButtonStyle::kFlat);

    // Column 2: the playlist report list over a see-through panel.
    auto& list = Make<ReportList>(owned);
    list.Create(root, Rect{350, 64, 360, 300});
    list.SetBackgroundAlpha(170);
    list.AddColumn("歌曲", 190);
    list.AddColumn("时长", 56, Align::kRight);
    list.AddColumn("操作", 34, Align::kCenter, ColumnKind::kGlyph);
    list.AddColumn("操作", 34, Align::kCenter, ColumnKind::kGlyph);
    list.AddColumn("操作", 34, Align::kCenter, ColumnKind::kGlyph);
    const char* songs[][2] = {{"晴天 - 周杰伦", "04:29"},     {"后来 - 刘若英", "05:41"},
                              {"平凡之路 - 朴树", "05:01"},   {"小幸运 - 田馥甄", "04:25"},
                              {"成都 - 赵雷", "05:28"},       {"夜空中最亮的星 - 逃跑计划", "04:12"},
                              {"演员 - 薛之谦", "04:21"},     {"稻香 - 周杰伦", "03:43"},
                              {"光年之外 - 邓紫棋", "03:55"}, {"起风了 - 买辣椒也用券", "05:25"}};
    for (auto& s : songs) {
        int row = list.AddRow({s[0], s[1]});
        list.SetCellGlyph(row, 3, Glyph::kPlay);
        list.SetCellGlyph(row, 4, Glyph::kAdd);
        list.SetCellGlyph(row, 5, Glyph::kDownload);
    }
    list.SetCurrentRow(3);

    auto& downloads_list = Make<ReportList>(owned);
    downloads_list.Create(root, Rect{350, 380, 360, 150});
    downloads_list.AddColumn("文件名", 150);
    downloads_list.AddColumn("进度", 150, Align::kCenter, ColumnKind::kProgress);
    downloads_list.AddColumn("状态", 60);
    downloads_list.SetRowHeight(28);
    const int percents[] = {100, 64, 12};
    const char* names[] = {"晴天.mp3", "后来.mp3", "成都.mp3"};
    const char* states[] = {"完成", "下载中", "等待下载"};
    for (int i = 0; i < 3; ++i) {
        int row = downloads_list.AddRow({names[i], "", states[i]});
        downloads_list.SetCellProgress(row, 2, percents[i]);
        downloads_list.SetCellText(row, 2, std::to_string(percents[i]) + "%");
    }

    auto& suggest = Make<ReportList>(owned);
    suggest.Create(root, Rect{350, 540, 360, 100});
    suggest.ShowHeader(false);
    suggest.SetRowHeight(25);
    suggest.AddColumn("结果", 280);
    suggest.AddColumn("结果", 70, Align::kRight);
    suggest.AddRow({"周杰伦 晴天", "2081条"});
    int mv = suggest.AddRow({""});
    suggest.SetGroupMark(mv, "MV");
    suggest.AddRow({"晴天 MV"});
    suggest.SetCurrentRow(1);

    // Column 3: navigation list, colours, palette, tip.
    auto& nav = Make<ListBox>(owned);
    nav.Create(root, Rect{740, 64, 230, 170});
    nav.SetNavigationStyle(true);
    nav.SetItemHeight(34);
    Glyph nav_glyphs[] = {Glyph::kSettings, Glyph::kDownload, Glyph::kMenu, Glyph::kLyrics, Glyph::kList};
    const char* pages[] = {"常规设置", "下载设置", "热键设置", "歌词设置", "软件更新"};
    for (int i = 0; i < 5; ++i) nav.AddItem(pages[i], i + 1, nav_glyphs[i]);
    nav.SetSelection(4);

    auto& pages_box = Make<PageContainer>(owned);
    pages_box.Create(root, Rect{740, 246, 240, 130});
    pages_box.ShowTabs(true);
    int p1 = pages_box.AddPage("普通歌词");
    pages_box.AddPage("高亮歌词");
    uint32_t colours[] = {65280, 65535, 0};
    const char* colour_names[] = {"普通颜色", "渐变颜色", "边框颜色"};
    for (int i = 0; i < 3; ++i) {
        auto& swatch = Make<Label>(owned);
        swatch.Create(pages_box.Page(p1), Rect{8, 8 + i * 30, 200, 26}, colour_names[i]);
        swatch.SetSwatch(true);
        swatch.SetTextColor(colours[i]);
        Font f;
        f.size = 13;
        swatch.SetFont(f);
    }

    auto& palette_box = Make<ColourPalette>(owned);
    palette_box.Create(root, Rect{744, 388, ColourPalette::kWidth, ColourPalette::kHeight});
    palette_box.SetColour(RGB(0xF2, 0x6B, 0x5B));
    palette_box.Show(true);

    auto& version = Make<Label>(owned);
    version.Create(root, Rect{744, 576, 230, 22}, "当前版本:  V 0.1");
    version.SetTextColor(ColorrefFromArgb(palette::kTextDim));
    auto& version2 = Make<Label>(owned);
    version2.Create(root, Rect{744, 598, 240, 22}, "更新时间:  2016年10月13日");
    version2.SetTextColor(ColorrefFromArgb(palette::kTextDim));

    BalloonTip tip;
    tip.Create(form.hwnd());

    TrayIcon tray_icon;
    tray_icon.Add(icon, "Quavio");

    // Opened once the window is up and active, as a user's click would.
    Timer open_later([&] {
        open_later.Stop();
        SetForegroundWindow(form.hwnd());
        SendMessageW(font_name.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    });
    if (open_combo) open_later.SetInterval(400);

    // The tray menu, opened over the window and closed again by itself.
    PopupMenu tray_menu;
    tray_menu.AddItem(1, "主界面");
    tray_menu.AddItem(2, "锁定歌词");
    tray_menu.AddSeparator();
    tray_menu.AddItem(3, "退出");
    tray_menu.SetChecked(2, true);
    Timer close_menu([&] {
        close_menu.Stop();
        EndMenu();
    });
    Timer menu_later([&] {
        menu_later.Stop();
        close_menu.SetInterval(3000);
        Rect r = form.ScreenBounds();
        tray_menu.Popup(form.hwnd(), r.x + 420, r.y + 200);
    });
    if (open_menu) menu_later.SetInterval(400);
    g_log = log_path;
    search.on_change = [&] { Log("search:" + search.Text()); };
    host.on_caption_button = [&](int id) {
        Log("caption:" + std::to_string(id));
        if (id == host.CloseButtonId()) form.Close();
    };
    form.on_moved = [&](int x, int y) { Log("moved:" + std::to_string(x) + "," + std::to_string(y)); };
    form.on_key_up = [&](int key, int) {
        Log("key:" + std::to_string(key));
        return false;
    };
    form.on_destroyed = [] { PostQuitMessage(0); };
    form.Load(true);
    Rect r = search.ScreenBounds();
    tip.Popup("输入歌名后按回车搜索", r.x + 10, r.y + r.height + 6, 0);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    tray_icon.Remove();
    DestroyIcon(icon);
    return 0;
}
