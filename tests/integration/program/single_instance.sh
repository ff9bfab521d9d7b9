#!/bin/sh
# Two Quavio.exe with the fake modules: a second start hands its file to the
# running one (or brings it forward) and ends with code 0, also when started
# through tools/wine-run or when the running one's event may not be opened;
# stale or foreign window handles in the file are not used.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
. "$root/tests/integration/program/lib.sh"

# second [args...]: a second start in the foreground; it must end with code 0.
second() {
    (cd "$fakes" && exec timeout 30 wine ./Quavio.exe "$@")
    rc=$?
    [ $rc -eq 0 ] || fail "second instance ended with $rc"
}

tmp_key() { iconv -f GBK -t UTF-8 "$fakes/data/config.ini" | tr -d '\r' | sed -n '/^\[tmp\]/,/^\[/p' | grep '^0='; }

echo "== the first instance records its window"
write_ini "[窗口]" "退出程序=0"
start_quavio && {
    [ "$(ini_value 句柄)" = "$(probe handle)" ] || fail "句柄 '$(ini_value 句柄)' is not the main window $(probe handle)"

    echo "-- a file goes to the running instance, whose window stays hidden"
    probe caption 0
    wait_probe 0 visible
    rm -f "$log"
    second "C:\\a\\b.mp3"
    expect_lines "播放列表 播放列表_插入表项(\"b\", \"\", \"C:\\a\\b.mp3\", \"\", \"\", 1)"
    [ -z "$(tmp_key)" ] || fail "[tmp] still holds '$(tmp_key)'"
    [ "$(probe visible)" = 0 ] || fail "the hand-off showed the window"
    [ -z "$(log_text | grep -F '初始化')" ] || fail "the second instance loaded modules"

    echo "-- a Chinese path with blanks, then an empty one"
    rm -f "$log"
    second "D:\\我的 音乐\\晴 天.mp3"
    expect_lines "播放列表 播放列表_插入表项(\"晴 天\", \"\", \"D:\\我的 音乐\\晴 天.mp3\", \"\", \"\", 1)"
    rm -f "$log"
    second ""
    sleep 0.3
    expect_no_line "播放列表_插入表项"
    [ -z "$(tmp_key)" ] || fail "[tmp] still holds '$(tmp_key)' after the empty path"

    echo "-- without a file the window is shown at full opacity"
    second
    wait_probe 1 visible
    n=0
    until [ "$(probe opacity)" = 255 ]; do
        n=$((n + 1)); [ $n -ge 100 ] && { fail "opacity $(probe opacity) after the second start"; break; }
        sleep 0.05
    done
    wait_probe 1 foreground

    echo "-- a second start through tools/wine-run leaves the running instance's session up"
    rm -f "$log"
    (cd "$fakes" && exec env -u WINE_RUN_SESSION timeout 60 "$root/tools/wine-run" ./Quavio.exe "C:\\经由\\脚本.mp3") ||
        fail "the second start through wine-run failed"
    expect_lines "播放列表 播放列表_插入表项(\"脚本\", \"\", \"C:\\经由\\脚本.mp3\", \"\", \"\", 1)"
    sleep 0.5
    kill -0 $quavio_pid 2>/dev/null || fail "wine-run ended the running instance"
    [ "$(probe visible)" = 1 ] || fail "the running instance's window is gone after wine-run"

    echo "-- a stale handle and a foreign window are not used"
    own=$(probe handle)
    for stale in 12345678 "$(probe handle desktop)"; do
        write_ini "[窗口]" "退出程序=0" "[窗口句柄]" "句柄=$stale"
        rm -f "$log"
        second "C:\\stale.mp3"
        sleep 0.3
        expect_no_line "播放列表_插入表项"
        [ -z "$(tmp_key)" ] || fail "[tmp] written for a handle that names no running instance"
    done
    write_ini "[窗口]" "退出程序=1" "[窗口句柄]" "句柄=$own"
    rm -f "$log"
    probe caption 0
    wait_exit 0
    closing_order
}

echo "== after the first instance ended, the next start is a first instance again"
write_ini
start_quavio "C:\\c.mp3" && {
    expect_lines "播放列表 播放列表_插入表项(\"c\", \"\", \"C:\\c.mp3\", \"0\", \"\", 1)"
    probe caption 0
    wait_exit 0
}

echo "== an instance whose event may not be opened (run as administrator) still takes the file"
write_ini "[窗口]" "退出程序=0"
start_quavio && {
    wine "$probe" lock-instance-event || fail "could not take the rights to the instance event"
    rm -f "$log"
    second "C:\\高\\权限.mp3"
    expect_lines "播放列表 播放列表_插入表项(\"权限\", \"\", \"C:\\高\\权限.mp3\", \"\", \"\", 1)"
    [ -z "$(log_text | grep -F '初始化')" ] || fail "the second instance ran as a first one"
    write_ini "[窗口]" "退出程序=1" "[窗口句柄]" "句柄=$(probe handle)"
    probe caption 0
    wait_exit 0
}

echo "failures: $failures"
[ $failures -eq 0 ]
