#!/bin/sh
# Quavio.exe with the fake modules and the loopback update page: the update
# check announces a newer version and stores the page; only configured
# hotkeys are registered (a refused text is announced), saving the settings
# registers what they show, and a pressed hotkey reaches Playcore as its
# player command; a stored transparency never hides the main window.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
. "$root/tests/integration/program/lib.sh"

work="$build/testbin/shell-start-checks"
rm -rf "$work"
mkdir -p "$work"
python3 "$root/tests/fakes/http/fakehttp.py" --routes "$root/tests/integration/program/update_page_routes.json" \
    --log "$work/requests.jsonl" --lifetime 120 > "$work/port" &
server=$!
trap 'kill $server 2>/dev/null' EXIT
n=0
until grep -q PORT "$work/port"; do
    n=$((n + 1)); [ $n -ge 100 ] && { echo "FAIL: no fake server"; exit 1; }
    sleep 0.05
done
port=$(sed -n 's/PORT //p' "$work/port")

boxes="$work/boxes.log"
export QUAVIO_MESSAGE_BOX_LOG="$boxes"
box_text() { [ -f "$boxes" ] && iconv -f GBK -t UTF-8 "$boxes" | tr -d '\r'; }
bits() { python3 -c 'import sys; print("".join(format(b, "08b") for b in sys.argv[1].encode("gbk")))' "$1"; }

echo "== update page and hotkeys at start-up"
write_ini "[窗口]" "迷你模式=0" "[服务]" "更新主机=127.0.0.1:$port" "[热键]" "快退=F5" "静音="
start_quavio && {
    [ "$(grep -c '"/quavio/quavio.html"' "$work/requests.jsonl")" = 1 ] || fail "the page was not asked once"
    box_text | grep -qF "有新版本,请到论坛下载新版本" || fail "no new-version box: $(box_text)"
    box_text | grep -qF "F5  注册热键失败,请更换热键重新注册" || fail "no box for the refused text"
    [ "$(box_text | wc -l)" = 2 ] || fail "boxes: $(box_text)"
    [ "$(ini_value 1)" = "$(bits 'idle|晴天')" ] || fail "[版本] 1 is '$(ini_value 1)'"
    [ "$(ini_value 6)" = "$(bits 'x|0.3')" ] || fail "[版本] 6 is '$(ini_value 6)'"

    # Keys absent from the file take nothing from other programs.
    [ "$(probe hotkey-free 1 0x74)" = 1 ] || fail "Alt + F5 is taken although 播放暂停 is absent"
    [ "$(probe hotkey-free 3 0x27)" = 1 ] || fail "Ctrl + Shift + → is taken although 快进 is absent"

    echo "-- saving the settings registers the texts they show"
    probe caption 1
    wine "$wincmd" wait "设置" 10000 >/dev/null || fail "the settings window did not appear"
    set -- $(wine "$wincmd" rect "设置" | tr -d '\r')
    LC_ALL=C.UTF-8 xdotool mousemove $(( $1 + 695 - 290 + 42 )) $(( $2 + 447 - 48 + 16 )) click 1
    wait_probe 0 hotkey-free 1 0x74
    [ "$(ini_value 播放暂停)" = "Alt + F5" ] || fail "播放暂停 saved as '$(ini_value 播放暂停)'"
    [ "$(ini_value 静音)" = "" ] || fail "the empty 静音 became '$(ini_value 静音)'"
    box_text | grep -c "F5  注册热键失败" | grep -qx 2 || fail "the refused text was not announced again: $(box_text)"

    set -- $(rect)
    LC_ALL=C.UTF-8 xdotool mousemove $(($1 + 400)) $(($2 + 300)) click 1
    sleep 0.3
    rm -f "$log"
    LC_ALL=C.UTF-8 xdotool key alt+F5
    wait_log "Playcore 歌词回调事件(1)" || fail "Alt + F5 did not reach Playcore"
    sleep 0.6
    LC_ALL=C.UTF-8 xdotool key ctrl+alt+e
    wait_log "Playcore 歌词回调事件(11)" || fail "Ctrl + Alt + E did not reach Playcore"
    probe caption 0
    wait_exit 0
}

echo "== without an update host nothing is asked"
rm -f "$boxes"
write_ini "[热键]" "开启热键=0"
start_quavio && {
    [ "$(grep -c '"/quavio/quavio.html"' "$work/requests.jsonl")" = 1 ] || fail "a page was asked without a host"
    [ -z "$(box_text)" ] || fail "boxes: $(box_text)"
    probe caption 0
    wait_exit 0
}

echo "== a stored transparency never hides the main window"
for case in "abc 255" "-5 255" "300 255" "0 40" "128 128"; do
    set -- $case
    write_ini "[窗口]" "窗口透明=$1"
    start_quavio && {
        [ "$(probe opacity)" = "$2" ] || fail "窗口透明=$1 shows opacity $(probe opacity), expected $2"
        probe caption 0
        wait_exit 0
    }
done

echo "failures: $failures"
[ $failures -eq 0 ]
