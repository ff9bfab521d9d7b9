#!/bin/sh
# Quavio.exe with the fake modules: start-up calls and their arguments,
# layouts and position restore, the command callback, close and exit paths.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
. "$root/tests/integration/program/lib.sh"
shots="$build/testbin/shell-shots"
mkdir -p "$shots"

H="win(QuavioFormsWindow:Quavio)"
S="win(QuavioFormsWindow:QuavioSkinHost)"
# The Xvfb screen of wine-run.
SW=1280
SH=800

echo "== defaults: compact start, centred, layout toggles, close button exits"
write_ini
start_quavio && {
    expect_lines \
        "Seeklist 接口_Seeklist($H, $S, 280, 60, 690, 530, cb, cb)" \
        "Playcore 播放接口_初始化($H, $S, 0, 597, 941, 53, cb, cb)" \
        "播放列表 播放列表_初始化($H, $S, 1, 60, 280, 530, cb)" \
        "Quickseek Quickseek_初始化($H, win(Edit:), 0x52010001, 0x06010000, cb)" \
        "download 下载接口_初始化_下载选择($H)" \
        "Playcore 播放接口_模式(280, 70)" \
        "Seeklist 接口_置列表透明度(255)" \
        "播放列表 播放列表_透明度(255)"
    expect_no_line "播放列表_插入表项"
    expect_rect "$(( (SW - 280) / 2 )) $(( (SH - 667) / 2 )) 280 667"
    [ "$(probe opacity)" = 255 ] || fail "opacity $(probe opacity) after the fade-in"
    sleep 0.3
    "$root/tools/wine-run" --screenshot "$shots/compact.png"

    probe caption 3
    wait_log "Playcore 播放接口_模式(941, 53)" || fail "no expanded layout call"
    sleep 0.2
    expect_rect "$(( (SW - 280) / 2 - 330 )) $(( (SH - 667) / 2 )) 941 650"
    [ "$(probe visible)" = 1 ] || fail "not visible after expanding"
    sleep 0.3
    "$root/tools/wine-run" --screenshot "$shots/expanded.png"

    rm -f "$log"
    probe caption 3
    wait_log "Playcore 播放接口_模式(280, 70)" || fail "no compact layout call"
    sleep 0.2
    expect_rect "$(( (SW - 280) / 2 )) $(( (SH - 667) / 2 )) 280 667"

    probe caption 0
    wait_exit 0
    closing_order
    [ "$(ini_value 迷你模式)" = 1 ] || fail "迷你模式 not saved as 1"
    [ "$(ini_value 窗口左边)" = $(( (SW - 280) / 2 )) ] || fail "窗口左边 not saved"
}

echo "== expanded start, clamped left, kept top, transparencies, tray exit"
write_ini "[窗口]" "迷你模式=0" "窗口左边=-5" "窗口顶边=100" "列表透明=100" "窗口透明=200"
start_quavio && {
    expect_lines "Playcore 播放接口_模式(941, 53)" \
        "Seeklist 接口_置列表透明度(100)" "播放列表 播放列表_透明度(100)"
    expect_rect "$(( (SW - 941) / 2 )) 100 941 650"
    [ "$(probe opacity)" = 200 ] || fail "opacity $(probe opacity), expected 200"
    rm -f "$log"
    probe tray 0x0205   # right button up: the tray menu
    probe menu-pick 3   # 退出
    wait_exit 0
    closing_order
}

echo "== no position restore, a quoted path with blanks, 退出程序 0 hides"
write_ini "[窗口]" "恢复窗口位置=0" "退出程序=0" "迷你模式=1"
start_quavio "C:\\My Music\\晴 天.mp3" && {
    expect_no_line "播放接口_模式"
    set -- $(rect)
    [ "$3 $4" = "941 650" ] || fail "size $3 x $4 without restore"
    expect_lines "播放列表 播放列表_插入表项(\"晴 天\", \"\", \"C:\\My Music\\晴 天.mp3\", \"0\", \"\", 1)"

    echo "-- the command callback through the program"
    rm -f "$log"
    wine "$fakes/fakectl.exe" command FakeSeeklist 14 "标题" "HASH" "http://lrc" "03:00" "专辑" ||
        fail "fakectl 14"
    wine "$fakes/fakectl.exe" command FakeSeeklist 15 "标题2" "HASH2" "" "04:00" "" || fail "fakectl 15"
    wine "$fakes/fakectl.exe" command FakeSeeklist 7 v l c h p "标题" || fail "fakectl 7"
    wine "$fakes/fakectl.exe" command FakeSeeklist 2 "本地" "D:\\a.mp3" "D:\\a.lrc" "#5" "#6" "#7" ||
        fail "fakectl 2"
    wine "$fakes/fakectl.exe" command FakeSeeklist 5 "x" || fail "fakectl 5"
    wine "$fakes/fakectl.exe" command FakeQuickseek 11 "晴天" || fail "fakectl 11"
    wait_log "子程序_搜索歌曲入口" || fail "no search"
    expect_lines \
        "播放列表 播放列表_插入表项(\"标题\", \"http://lrc\", \"HASH\", \"03:00\", \"专辑\", 1)" \
        "播放列表 播放列表_插入表项(\"标题2\", \"\", \"HASH2\", \"04:00\", \"\", 0)" \
        "download 下载接口_提交音质(\"v\", \"l\", \"p\", \"h\", \"c\", \"标题\", 1)" \
        "Playcore 播放接口_播放(\"本地\", \"D:\\a.mp3\", \"D:\\a.lrc\", \"\")" \
        "fake calls command 5" \
        "Seeklist 子程序_搜索歌曲入口(\"晴天\")"
    [ "$(probe search-text | iconv -f GBK -t UTF-8)" = "晴天" ] || fail "search box text"

    echo "-- close hides, tray click brings it back"
    rm -f "$log"
    probe caption 0
    wait_probe 0 visible
    [ -z "$(log_text | grep WM_CLOSE)" ] || fail "closed modules although 退出程序 is 0"
    probe tray 0x0202   # left button up
    wait_probe 1 visible
    sleep 0.5
    [ "$(probe opacity)" = 255 ] || fail "opacity $(probe opacity) after the tray fade-in"
    probe tray 0x0202
    wait_probe 0 visible
    probe tray 0x0205
    probe menu-pick 3
    wait_exit 0
    closing_order
}

echo "== exit while minimised saves the restored place and layout; the next start comes back there"
write_ini "[窗口]" "迷你模式=0" "窗口左边=200" "窗口顶边=100"
start_quavio && {
    expect_rect "200 100 941 650"
    probe minimise
    wait_probe 1 iconic
    probe tray 0x0205
    probe menu-pick 3
    wait_exit 0
    [ "$(ini_value 迷你模式)" = 0 ] || fail "迷你模式 '$(ini_value 迷你模式)' saved while minimised"
    [ "$(ini_value 窗口左边) $(ini_value 窗口顶边)" = "200 100" ] ||
        fail "saved '$(ini_value 窗口左边) $(ini_value 窗口顶边)' while minimised"
}
start_quavio && {
    expect_lines "Playcore 播放接口_模式(941, 53)"
    expect_rect "200 100 941 650"
    probe caption 0
    wait_exit 0
}

echo "== 主界面 and the tray click bring back a hidden or minimised window; a session end saves like exit"
write_ini "[窗口]" "迷你模式=0" "退出程序=0" "窗口左边=5000" "窗口顶边=-3000"
start_quavio && {
    # Stored on no monitor: centred on the primary one.
    expect_rect "$(( (SW - 941) / 2 )) $(( (SH - 650) / 2 )) 941 650"
    probe caption 0
    wait_probe 0 visible
    probe tray 0x0205
    probe menu-pick 1   # 主界面
    wait_probe 1 visible
    wait_probe 255 opacity
    probe minimise
    wait_probe 1 iconic
    probe tray 0x0205
    probe menu-pick 1
    wait_probe 0 iconic
    wait_probe 255 opacity
    probe minimise
    wait_probe 1 iconic
    probe tray 0x0202   # a left click restores rather than hides
    wait_probe 0 iconic
    [ "$(probe visible)" = 1 ] || fail "the tray click hid a minimised window"

    rm -f "$log"
    [ "$(probe end-session query)" = 1 ] || fail "the session end was refused"
    probe end-session 0   # cancelled by another program: nothing happens
    sleep 0.3
    [ "$(probe visible)" = 1 ] || fail "a cancelled session end closed the window"
    expect_no_line "WM_CLOSE"
    probe minimise
    wait_probe 1 iconic
    probe end-session 1
    wait_exit 0
    closing_order
    [ "$(ini_value 窗口左边) $(ini_value 窗口顶边) $(ini_value 迷你模式)" = \
      "$(( (SW - 941) / 2 )) $(( (SH - 650) / 2 )) 0" ] || fail "the session end saved no window state"
}

echo "== search box keys, the space key, the download-list button"
write_ini "[窗口]" "迷你模式=0"
start_quavio && {
    set -- $(rect)
    left=$1 top=$2
    rm -f "$log"
    xd() { LC_ALL=C.UTF-8 xdotool "$@"; }
    xd mousemove $((left + 400)) $((top + 20)) click 1
    wait_log "Quickseek_搜索(\"\")" || fail "focus in the box asks no suggestions"
    xd type "ab"
    wait_log "Quickseek Quickseek_搜索(\"ab\")" || fail "typing asks no suggestions"
    xd key Up
    wait_log "Quickseek_选中项(38)" || fail "Up not handed on"
    [ "$(probe search-text)" = ab ] || fail "an empty pick changed the box"
    xd key Down
    wait_log "Quickseek_选中项(40)" || fail "Down not handed on"
    [ "$(probe search-text | iconv -f GBK -t UTF-8)" = "向下的建议" ] || fail "the pick is not in the box"
    xd key End space Return
    wait_log "子程序_搜索歌曲入口" || fail "Enter did not search"
    expect_lines "Seeklist 子程序_搜索歌曲入口(\"向下的建议 \")"
    expect_no_line "播放列表_表项被双击"
    log_text | grep -q "Quickseek_隐藏窗口" || fail "Enter did not hide the suggestions"
    xd mousemove $((left + 400)) $((top + 300)) click 1 key space
    wait_log "播放列表 播放列表_表项被双击(1, 1)" || fail "space outside the box plays nothing"
    xd mousemove $((left + 620)) $((top + 20)) click 1
    wait_log "Fetchdock 下载接口_可视(0)" || fail "download-list button"
    probe caption 0
    wait_exit 0
}

echo "== an unbalanced module call is reported once, naming DLL and export, and the program goes on"
odd="$build/testbin/shell-fakes-odd"
rm -rf "$odd"
cp -r "$fakes" "$odd"
cp "$build/testbin/shell-fakes-unbalanced/Fetchdock.dll" "$odd/"
kept_fakes=$fakes kept_log=$log
fakes=$odd log="$odd/fake-calls.log"
export QUAVIO_MESSAGE_BOX_LOG="$odd/boxes.log"
write_ini "[窗口]" "迷你模式=0"
start_quavio && {
    set -- $(rect)
    for i in 1 2 3; do
        LC_ALL=C.UTF-8 xdotool mousemove $(($1 + 620)) $(($2 + 20)) click 1
        sleep 0.3
    done
    n=0
    until [ "$(log_text | grep -c 'Fetchdock 下载接口_可视(0)')" = 3 ]; do
        n=$((n + 1)); [ $n -ge 100 ] && { fail "the calls did not go on after the first"; break; }
        sleep 0.05
    done
    boxes=$(iconv -f GBK -t UTF-8 "$QUAVIO_MESSAGE_BOX_LOG" 2>/dev/null | tr -d '\r')
    [ "$(printf '%s\n' "$boxes" | grep -c .)" = 1 ] || fail "boxes for the unbalanced export: '$boxes'"
    case "$boxes" in
        *Fetchdock.dll*下载接口_可视*) ;;
        *) fail "the box does not name the DLL and the export: '$boxes'" ;;
    esac
    probe caption 0
    wait_exit 0
}
unset QUAVIO_MESSAGE_BOX_LOG
fakes=$kept_fakes log=$kept_log
rm -rf "$odd"

echo "== skin picker: slot files, 皮肤, the picture at the next start; tray lock item"
rm -rf "$fakes/image" "$fakes/diy"
mkdir -p "$fakes/diy"
convert -size 64x64 xc:'#c04040' "$fakes/diy/red.png"
convert -size 64x64 xc:'#4040c0' "$fakes/diy/blue.png"
write_ini "[窗口]" "迷你模式=0"
pick_skin() {  # pick_skin <file in diy>: through the skin button's dialog
    probe caption 2
    n=0
    until wine "$wincmd" rect "选择一张图片做皮肤" >/dev/null 2>&1; do
        n=$((n + 1)); [ $n -ge 100 ] && { fail "no skin dialog"; return 1; }
        sleep 0.05
    done
    sleep 0.5
    LC_ALL=C.UTF-8 xdotool type "$1"
    LC_ALL=C.UTF-8 xdotool key Return
    n=0
    while wine "$wincmd" rect "选择一张图片做皮肤" >/dev/null 2>&1; do
        n=$((n + 1)); [ $n -ge 100 ] && { fail "skin dialog stays"; return 1; }
        sleep 0.05
    done
}
slot_of() { ini_value 皮肤 | sed 's/.*\\//'; }
wait_slot() {  # the picture is copied and recorded after the dialog closes
    n=0
    until [ "$(slot_of)" = "$1" ] && cmp -s "$fakes/diy/$2" "$fakes/image/$1"; do
        n=$((n + 1)); [ $n -ge 100 ] && return 1
        sleep 0.05
    done
}
start_quavio && {
    pick_skin red.png
    wait_slot 1 red.png || fail "first picture not in slot 1: $(ini_value 皮肤)"
    pick_skin red.png
    sleep 0.3
    wait_slot 1 red.png || fail "the same picture took a new slot"
    [ ! -e "$fakes/image/2" ] || fail "slot 2 made for the same picture"
    pick_skin blue.png
    wait_slot 2 blue.png || fail "a new picture not in slot 2"
    pick_skin red.png
    wait_slot 1 red.png || fail "red not found again in slot 1"
    [ ! -e "$fakes/image/3" ] || fail "slot 3 made for a known picture"
    # A slot file itself, picked by its full path: that slot is the skin.
    pick_skin "$(winepath -w "$fakes/image/2" 2>/dev/null)"
    wait_slot 2 blue.png || fail "picking slot file 2 left 皮肤 at $(ini_value 皮肤)"
    pick_skin "$(winepath -w "$fakes/image/1" 2>/dev/null)"
    wait_slot 1 red.png || fail "picking slot file 1 left 皮肤 at $(ini_value 皮肤)"
    [ ! -e "$fakes/image/3" ] || fail "slot 3 made for a slot file"

    probe tray 0x0205
    probe menu-pick 2   # 锁定歌词
    n=0
    until [ "$(ini_value 锁定)" = 1 ]; do
        n=$((n + 1)); [ $n -ge 100 ] && { fail "锁定 not written"; break; }
        sleep 0.05
    done
    probe caption 0
    wait_exit 0
}
start_quavio && {
    sleep 0.3
    "$root/tools/wine-run" --screenshot "$shots/skin.png"
    set -- $(rect)
    # The body shows the red picture under the kit's shade.
    px=$(convert "$shots/skin.png" -crop "1x1+$(($1 + 100))+$(($2 + 300))" -format '%[fx:int(255*r)] %[fx:int(255*b)]' info:)
    set -- $px
    [ "$1" -gt $(( $2 + 40 )) ] || fail "the saved skin is not shown (red $1, blue $2)"
    # The lock item starts checked from 锁定=1, so picking it unchecks.
    probe tray 0x0205
    probe menu-pick 2
    n=0
    until [ "$(ini_value 锁定)" = 0 ]; do
        n=$((n + 1)); [ $n -ge 100 ] && { fail "锁定 not cleared: the item did not start checked"; break; }
        sleep 0.05
    done
    probe caption 0
    wait_exit 0
}

echo "failures: $failures"
[ $failures -eq 0 ]
