// Sections, keys and fixed defaults of data\config.ini (GBK literals).
// Readers with a default that depends on the screen compute it themselves.
#pragma once

namespace quavio::cfg {

// [窗口]: window and general settings
constexpr const char* kWindow = "窗口";
constexpr const char* kSkin = "皮肤";                  // text, empty: designed skin
constexpr const char* kLeft = "窗口左边";              // int, default centred
constexpr const char* kTop = "窗口顶边";               // int, default centred
constexpr const char* kMini = "迷你模式";              // flag
constexpr int kMiniDefault = 1;
constexpr const char* kRestorePos = "恢复窗口位置";    // flag
constexpr int kRestorePosDefault = 1;
constexpr const char* kWindowAlpha = "窗口透明";       // 0..255
constexpr int kWindowAlphaDefault = 255;
constexpr const char* kListAlpha = "列表透明";         // 0..255
constexpr int kListAlphaDefault = 255;
constexpr const char* kExitOnClose = "退出程序";       // flag: 1 close ends, 0 hides
constexpr int kExitOnCloseDefault = 1;
constexpr const char* kAutoPlay = "自动播放歌曲";      // flag
constexpr int kAutoPlayDefault = 1;
constexpr const char* kChooseQuality = "选择音质";     // flag
constexpr int kChooseQualityDefault = 1;
constexpr const char* kDefaultPlayer = "设置默认播放器";  // flag
constexpr const char* kCurrentPage = "现行子夹";       // 1..5
constexpr int kCurrentPageDefault = 1;
constexpr const char* kDownloadDir = "下载目录";       // default data root + "\音乐"
constexpr const char* kDownloadDirTail = "\\音乐";
constexpr const char* kLyricsDir = "歌词目录";         // default data root + "\lrc"
constexpr const char* kLyricsDirTail = "\\lrc";
constexpr const char* kCacheDir = "缓存目录";          // default data root + "\tmp"
constexpr const char* kCacheDirTail = "\\tmp";
constexpr const char* kVolume = "音量";                // 0..100
constexpr int kVolumeDefault = 70;

// [热键]: global hotkeys
constexpr const char* kHotkeys = "热键";
constexpr const char* kHotkeysOn = "开启热键";
constexpr int kHotkeysOnDefault = 1;

// The ten hotkeys in the order of the hotkey id record, with the text the
// settings window shows when the key is absent (registration then takes none).
struct HotkeyKey {
    const char* key;
    const char* default_text;
};
constexpr HotkeyKey kHotkeyKeys[10] = {
    {"播放暂停", "Alt + F5"},
    {"上一首", "Alt + ←"},
    {"下一首", "Alt + →"},
    {"快进", "Ctrl + Shift + →"},
    {"快退", "Ctrl + Shift + ←"},
    {"增大音量", "Alt + ↑"},
    {"减小音量", "Alt + ↓"},
    {"静音", "Ctrl + Alt + S"},
    {"锁定解锁歌词", "Ctrl + Alt + E"},
    {"显示隐藏歌词", "Ctrl + Alt + D"},
};

// [歌词]: desktop lyrics
constexpr const char* kLyrics = "歌词";
constexpr const char* kLocked = "锁定";
constexpr int kLockedDefault = 0;
constexpr const char* kVisible = "可视";
constexpr int kVisibleDefault = 1;
constexpr const char* kLyricsLeft = "歌词左边";
constexpr const char* kLyricsTop = "歌词顶边";
constexpr const char* kFontName = "字体名称";          // 1 微软雅黑, 2 黑体, 3 宋体, 4 楷体
constexpr int kFontNameDefault = 1;
constexpr const char* kFontSizeItem = "字体大小";      // list position 1..16
constexpr int kFontSizeItemDefault = 6;
constexpr const char* kFontSize = "字体大小1";         // points
constexpr int kFontSizeDefault = 30;
constexpr const char* kFontStyle = "字体样式";         // 1 常规, 2 粗体, 3 倾斜, 4 下划线
constexpr int kFontStyleDefault = 2;
constexpr const char* kTextColour1 = "文本颜色1";
constexpr int kTextColour1Default = 65280;             // 0x00FF00
constexpr const char* kTextColour2 = "文本颜色2";
constexpr int kTextColour2Default = 65535;             // 0x00FFFF
constexpr const char* kTextOutline = "文本边框";
constexpr int kTextOutlineDefault = 0;
constexpr const char* kTextGradient = "普通渐变色";    // 1 无渐变, 2 双行渐变, 3 三行渐变
constexpr int kTextGradientDefault = 2;
constexpr const char* kHighColour1 = "高亮颜色1";
constexpr int kHighColour1Default = 12615935;          // 0xC080FF
constexpr const char* kHighColour2 = "高亮颜色2";
constexpr int kHighColour2Default = 16711824;          // 0xFF0090
constexpr const char* kHighOutline = "高亮边框";
constexpr int kHighOutlineDefault = 0;
constexpr const char* kHighGradient = "高亮渐变色";
constexpr int kHighGradientDefault = 2;

// [版本]: the last update reply, keys "1".."6"
constexpr const char* kVersion = "版本";

// [窗口句柄]: the running instance's main window
constexpr const char* kHandleSection = "窗口句柄";
constexpr const char* kHandle = "句柄";

// [tmp]: the path a second instance hands over
constexpr const char* kTmp = "tmp";
constexpr const char* kHandOffPath = "0";

// [服务]: service addresses and keys; an empty address means no request
constexpr const char* kServices = "服务";
constexpr const char* kUpdateHost = "更新主机";
constexpr const char* kSearchHost = "搜索主机";
constexpr const char* kSearchSign = "搜索标识";
constexpr const char* kSuggestHost = "联想主机";
constexpr const char* kSuggestKey = "联想密钥";
constexpr const char* kSuggestKeyDefault = "a4e27c90f15d3b68e0c9d7a2b43f1e85";
constexpr const char* kSuggestId = "联想编号";
constexpr const char* kSuggestIdDefault = "{7B31D0F8-95C2-4A67-8E1D-2F6C0A93B5E4}";
constexpr const char* kTrackerUrl = "跟踪地址";
constexpr const char* kTrackerKey = "跟踪密钥";
constexpr const char* kLyricsService = "歌词服务";

// [数据库]: the playlist store
constexpr const char* kDatabase = "数据库";
constexpr const char* kDbPassword = "密码";
constexpr const char* kDbPasswordDefault = "zx847395062";

}  // namespace quavio::cfg
