// DLL file names and export names of the deliverables, as GBK byte strings
// (the sources are compiled with -fexec-charset=GBK). Windows-only users.
#pragma once

namespace quavio::names {

// DLL file names (no path: loaded from the program's folder).
constexpr const char* kPlaycoreDll = "Playcore.dll";
constexpr const char* kPlaylistDll = "播放列表.dll";
constexpr const char* kListdeckDll = "Listdeck.dll";
constexpr const char* kLyriconDll = "Lyricon.dll";
constexpr const char* kSeeklistDll = "Seeklist.dll";
constexpr const char* kQuickseekDll = "Quickseek.dll";
constexpr const char* kSeekdemoDll = "Seekdemo.dll";
constexpr const char* kFetchdockDll = "Fetchdock.dll";
constexpr const char* kSpectraDll = "Spectra.dll";
constexpr const char* kMenuhookDll = "Menuhook.dll";
constexpr const char* kDownloadDll = "download.dll";
constexpr const char* kBassDll = "bass.dll";

// Playcore
constexpr const char* kPlayInit = "播放接口_初始化";      // (host, skin host, x, y, w, h, command cb, cursor cb) -> bar
constexpr const char* kPlayPlay = "播放接口_播放";        // (title, source, lyrics path, song hash) -> stream or -1
constexpr const char* kPlayMode = "播放接口_模式";        // (width, height) -> unused
constexpr const char* kPlayCommand = "歌词回调事件";      // (player command code)
constexpr const char* kPlayEnter = "播放接口_Playcore进入";  // declared, never provided nor called

// 播放列表
constexpr const char* kListInit = "播放列表_初始化";      // (host, skin host, x, y, w, h, command cb) -> window
constexpr const char* kListInsert = "播放列表_插入表项";  // (title, lyrics, source, length, album, play flag) -> row
constexpr const char* kListPlayRow = "播放列表_表项被双击";  // (row, play mode) -> row played
constexpr const char* kListAlpha = "播放列表_透明度";     // (alpha 0..255)
constexpr const char* kListDirOf = "文件_取目录";         // (path) -> folder text
constexpr const char* kListPlayedRow = "播放列表_取播放行";  // () -> the listed row last played, 0 none

// Listdeck
constexpr const char* kDeckInit = "播放列表_初始化";
constexpr const char* kDeckMove = "播放列表_移动窗口_EX";

// Lyricon
constexpr const char* kLyrInit = "Lyricon_初始化";            // (owner, player command entry) -> host window
constexpr const char* kLyrParse = "Lyricon_解析歌词";
constexpr const char* kLyrSet = "Lyricon_设置歌词";
constexpr const char* kLyrPlayState = "Lyricon_播放按钮状态";
constexpr const char* kLyrSetFont = "Lyricon_设置字体";
constexpr const char* kLyrSetColours = "Lyricon_设置歌词颜色";
constexpr const char* kLyrLock = "Lyricon_锁定解锁歌词";      // (1 lock, 0 unlock)
constexpr const char* kLyrShow = "Lyricon_隐藏歌词";          // (1 show, 0 hide)

// Seeklist
constexpr const char* kSeekInit = "接口_Seeklist";         // (host, skin host, x, y, w, h, command cb, cursor cb) -> window
constexpr const char* kSeekAlpha = "接口_置列表透明度";    // (alpha 0..255)
constexpr const char* kSeekSearch = "子程序_搜索歌曲入口";  // (keyword address)

// Quickseek
constexpr const char* kQuickInit = "Quickseek_初始化";  // (host, search box, form id, unit id, command cb) -> popup
constexpr const char* kQuickSearch = "Quickseek_搜索";
constexpr const char* kQuickPick = "Quickseek_选中项";
constexpr const char* kQuickMove = "Quickseek_移动窗口";
constexpr const char* kQuickHide = "Quickseek_隐藏窗口";

// Seekdemo
constexpr const char* kDemoEnter = "测试入口";
constexpr const char* kDemoSearch = "接口_搜索歌曲";

// Fetchdock
constexpr const char* kFetchInit = "下载接口_初始化";
constexpr const char* kFetchVisible = "下载接口_可视";
constexpr const char* kFetchAdd = "下载接口_添加任务";

// Spectra
constexpr const char* kSpecCall = "dll_统一调用接口";
constexpr const char* kSpecTimerOn = "dll_创建时钟";
constexpr const char* kSpecTimerOff = "dll_销毁时钟";
constexpr const char* kSpecMove = "dll_统一移动窗口";

// Menuhook
constexpr const char* kMenuInit = "菜单接口_初始化菜单";
constexpr const char* kMenuAdd = "菜单接口_添加到菜单";

// download (outside the system; our stand-in)
constexpr const char* kDownloadInit = "下载接口_初始化_下载选择";  // (main window) -> window
constexpr const char* kDownloadSubmit = "下载接口_提交音质";       // (six texts, 1)

}  // namespace quavio::names
