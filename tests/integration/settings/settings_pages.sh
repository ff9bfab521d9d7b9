#!/bin/sh
# Quavio.exe with the fake modules: code 8 from the player opens the settings
# on the lyrics page with its preview, the caption button opens them again,
# the page list switches pages (real clicks), OK saves. Screenshots of every
# page land in testbin/settings-shots.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
. "$root/tests/integration/program/lib.sh"
shots="$build/testbin/settings-shots"
mkdir -p "$shots"
title=$(printf '设置')

settings_rect() { wine "$wincmd" rect "$title" | tr -d '\r'; }
preview_title=$(printf "高亮歌词  普通歌词")
preview_visible() { wine "$wincmd" wait "$preview_title" "${1:-3000}" >/dev/null 2>&1; }

# click_page <n>: a real click on the n-th item of the page list.
click_page() {
    set -- "$1" $(settings_rect)
    xdotool mousemove $(( $2 + 80 )) $(( $3 + 78 + 36 * ($1 - 1) + 18 )) click 1
    sleep 0.4
}

write_ini "[窗口]" "迷你模式=0"
start_quavio && {
    echo "== code 8 from the player: the lyrics page with its preview"
    wine "$fakes/fakectl.exe" command FakePlaycore 8 || fail "fakectl 8"
    wine "$wincmd" wait "$title" 10000 >/dev/null || fail "the settings window did not appear"
    preview_visible || fail "the lyrics preview is not shown on page 4"
    wine "$wincmd" rect "$preview_title"; settings_rect
    sleep 0.5
    "$root/tools/wine-run" --screenshot "$shots/page4.png"

    echo "== the page list switches pages; the preview shows only on page 4"
    for page in 1 2 3 5; do
        click_page $page
        "$root/tools/wine-run" --screenshot "$shots/page$page.png"
    done
    preview_visible 300 && fail "the preview stays visible off page 4"

    echo "== a colour combo opens the palette"
    click_page 4
    set -- $(settings_rect)
    # 组合框_文本颜色_普通: page left 160 + 86, page top 52 + 184
    xdotool mousemove $(( $1 + 160 + 86 + 25 )) $(( $2 + 52 + 184 + 13 )) click 1
    sleep 0.4
    "$root/tools/wine-run" --screenshot "$shots/page4-palette.png"

    echo "== OK saves the current page and hides; the caption button shows it again"
    set -- $(settings_rect)
    xdotool mousemove $(( $1 + 695 - 290 + 42 )) $(( $2 + 447 - 48 + 16 )) click 1
    sleep 0.5
    wine "$wincmd" wait "$title" 300 >/dev/null 2>&1 && fail "OK left the settings window open"
    [ "$(ini_value 现行子夹)" = 4 ] || fail "现行子夹 '$(ini_value 现行子夹)', expected 4"
    [ "$(ini_value 播放暂停)" = "Alt + F5" ] || fail "播放暂停 '$(ini_value 播放暂停)'"
    probe caption 1
    wine "$wincmd" wait "$title" 5000 >/dev/null || fail "the caption button did not show the settings"
    preview_visible || fail "reopened on page 4 without the preview"

    echo "== page 1 acts live: transparencies, the .mp3 association; Cancel keeps the saved values"
    click_page 1
    rm -f "$log"
    set -- $(settings_rect)
    # 滑块条_透明度 and 滑块条_Seeklist透明: page (110, 256) and (110, 292), 320 wide
    xdotool mousemove $(( $1 + 160 + 110 + 160 )) $(( $2 + 52 + 256 + 12 )) click 1
    sleep 0.3
    opacity=$(probe opacity)
    [ "$opacity" -gt 100 ] && [ "$opacity" -lt 160 ] || fail "main window opacity $opacity after the slider"
    xdotool mousemove $(( $1 + 160 + 110 + 80 )) $(( $2 + 52 + 292 + 12 )) click 1
    wait_log "播放列表 播放列表_透明度(" || fail "the list slider did not reach 播放列表"
    alpha=$(log_text | sed -n 's/^Seeklist 接口_置列表透明度(\([0-9]*\))$/\1/p' | tail -1)
    [ -n "$alpha" ] && [ "$alpha" -lt 100 ] || fail "Seeklist transparency '$alpha'"
    expect_lines "Seeklist 接口_置列表透明度($alpha)" "播放列表 播放列表_透明度($alpha)"

    # 选择框_设置为默认播放器: page (24, 184)
    xdotool mousemove $(( $1 + 160 + 34 )) $(( $2 + 52 + 184 + 12 )) click 1
    sleep 0.3
    wine reg query 'HKEY_CURRENT_USER\Software\Classes\.mp3' /ve 2>/dev/null | grep -q Quavio ||
        fail ".mp3 does not name Quavio after checking the box"
    xdotool mousemove $(( $1 + 160 + 34 )) $(( $2 + 52 + 184 + 12 )) click 1
    sleep 0.3
    wine reg query 'HKEY_CURRENT_USER\Software\Classes\.mp3' /ve 2>/dev/null | grep -q Quavio &&
        fail ".mp3 still names Quavio after unchecking the box"

    set -- $(settings_rect)
    xdotool mousemove $(( $1 + 695 - 196 + 42 )) $(( $2 + 447 - 48 + 16 )) click 1
    sleep 0.4
    wine "$wincmd" wait "$title" 300 >/dev/null 2>&1 && fail "Cancel left the settings window open"
    [ "$(ini_value 列表透明)" = 255 ] || fail "Cancel changed 列表透明 to '$(ini_value 列表透明)'"
    [ "$(ini_value 窗口透明)" = 255 ] || fail "Cancel changed 窗口透明"
    [ "$(probe opacity)" = "$opacity" ] || fail "Cancel undid the live transparency"

    echo "== real key presses become hotkey texts; an emptied edit saves as an empty value"
    probe caption 1
    wine "$wincmd" wait "$title" 5000 >/dev/null || fail "the settings did not show again"
    click_page 3
    set -- $(settings_rect)
    # 编辑框_静音: second column, third row; 编辑框_播放_暂停: first column, first row
    xdotool mousemove $(( $1 + 160 + 280 + 126 + 50 )) $(( $2 + 52 + 42 + 76 + 14 )) click 1
    sleep 0.2
    xdotool key ctrl+shift+k
    sleep 0.2
    xdotool mousemove $(( $1 + 160 + 24 + 126 + 50 )) $(( $2 + 52 + 42 + 14 )) click 1
    sleep 0.2
    xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    sleep 0.2
    "$root/tools/wine-run" --screenshot "$shots/page3-captured.png"
    xdotool mousemove $(( $1 + 695 - 290 + 42 )) $(( $2 + 447 - 48 + 16 )) click 1
    sleep 0.4
    [ "$(ini_value 静音)" = "Ctrl + Shift + K" ] || fail "静音 saved as '$(ini_value 静音)'"
    iconv -f GBK -t UTF-8 "$fakes/data/config.ini" | tr -d '\r' | grep -qx '播放暂停=' ||
        fail "the emptied 播放暂停 is not an empty value"

    probe caption 0
    wait_exit 0
}

echo "== Alt+F4 saves and hides; shown again the window holds the stored values"
write_ini "[窗口]" "迷你模式=0" "下载目录=D:\\歌"
start_quavio && {
    probe caption 1
    wine "$wincmd" wait "$title" 10000 >/dev/null || fail "the caption button did not show the settings"
    click_page 2
    xdotool key alt+F4
    n=0
    while wine "$wincmd" wait "$title" 100 >/dev/null 2>&1; do
        n=$((n + 1)); [ $n -ge 50 ] && { fail "Alt+F4 left the settings window open"; break; }
    done
    [ "$(ini_value 现行子夹)" = 2 ] || fail "Alt+F4 did not save: 现行子夹 '$(ini_value 现行子夹)'"
    probe caption 1
    wine "$wincmd" wait "$title" 5000 >/dev/null || fail "the settings did not show again after Alt+F4"
    sleep 0.4
    "$root/tools/wine-run" --screenshot "$shots/after-alt-f4.png"
    set -- $(settings_rect)
    xdotool mousemove $(( $1 + 695 - 290 + 42 )) $(( $2 + 447 - 48 + 16 )) click 1
    sleep 0.4
    [ "$(ini_value 下载目录)" = 'D:\歌' ] || fail "下载目录 saved as '$(ini_value 下载目录)'"
    [ -n "$(ini_value 缓存目录)" ] || fail "缓存目录 saved empty"
    [ "$(ini_value 播放暂停)" = "Alt + F5" ] || fail "播放暂停 saved as '$(ini_value 播放暂停)'"
    [ "$(ini_value 锁定解锁歌词)" = "Ctrl + Alt + E" ] || fail "锁定解锁歌词 saved as '$(ini_value 锁定解锁歌词)'"
    probe caption 0
    wait_exit 0
}

echo "== the settings wear the main window's custom skin"
mkdir -p "$fakes/settings-skin"
convert -size 64x64 xc:'#c04040' "$fakes/settings-skin/red.png"
write_ini "[窗口]" "迷你模式=0" "皮肤=$(winepath -w "$fakes/settings-skin/red.png" 2>/dev/null)"
start_quavio && {
    probe caption 1
    wine "$wincmd" wait "$title" 10000 >/dev/null || fail "the caption button did not show the settings"
    sleep 0.4
    "$root/tools/wine-run" --screenshot "$shots/skinned.png"
    set -- $(settings_rect)
    # A spot of the body away from every control: red over green and blue.
    pixel=$(convert "$shots/skinned.png" -format "%[fx:int(255*p{$(( $1 + 400 )),$(( $2 + 330 ))}.r)] %[fx:int(255*p{$(( $1 + 400 )),$(( $2 + 330 ))}.b)]" info:)
    set -- $pixel
    [ "$1" -gt $(( $2 + 40 )) ] || fail "the settings body is not red-tinted ($pixel)"
    probe caption 0
    wait_exit 0
}
rm -rf "$fakes/settings-skin"

echo "$failures failures"
[ $failures -eq 0 ]
