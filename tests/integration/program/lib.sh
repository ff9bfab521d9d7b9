# Helpers for the shell's end-to-end tests: Quavio.exe beside the fake
# modules, configured through data/config.ini, checked through the fakes' log.
fakes="$build/testbin/shell-fakes"
probe="$build/testbin/shell_probe.exe"
wincmd="$build/tools/wincmd.exe"
log="$fakes/fake-calls.log"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# write_ini <lines...>: the config file in GBK with CRLF.
write_ini() {
    mkdir -p "$fakes/data"
    rm -f "$fakes/data/config.ini"
    [ $# -eq 0 ] && return
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t GBK > "$fakes/data/config.ini"
}

ini_value() {  # ini_value <key>: a value of data/config.ini, UTF-8
    iconv -f GBK -t UTF-8 "$fakes/data/config.ini" | tr -d '\r' | sed -n "s/^$1=//p" | head -1
}

log_text() { [ -f "$log" ] && iconv -f GBK -t UTF-8 "$log" | tr -d '\r'; }

# start_quavio [args...]: starts it in the background, waits until the fade-in is over.
start_quavio() {
    rm -f "$log"
    (cd "$fakes" && exec wine ./Quavio.exe "$@") &
    quavio_pid=$!
    if ! wine "$wincmd" wait Quavio 20000 >/dev/null; then
        fail "main window did not appear"; kill $quavio_pid; return 1
    fi
    wait_log "播放列表 播放列表_透明度" || { fail "start-up did not finish"; return 1; }
}

# wait_log <text> [seconds]: until the log holds a line containing text.
wait_log() {
    n=0
    limit=$(( ${2:-10} * 20 ))
    while ! log_text | grep -qF -- "$1"; do
        n=$((n + 1)); [ $n -ge $limit ] && return 1
        sleep 0.05
    done
}

# expect_lines <line...>: these lines occur in the log in this order (others may lie between).
expect_lines() {
    rest=$(log_text)
    for want in "$@"; do
        found=$(printf '%s\n' "$rest" | grep -nxF -- "$want" | head -1 | cut -d: -f1)
        if [ -z "$found" ]; then
            fail "missing (in order): $want"; echo "--- log:"; log_text; echo "---"; return 1
        fi
        rest=$(printf '%s\n' "$rest" | tail -n +$((found + 1)))
    done
}

expect_no_line() {
    if log_text | grep -qF -- "$1"; then fail "unexpected: $1"; fi
}

rect() { wine "$wincmd" rect Quavio | tr -d '\r'; }

expect_rect() {
    got=$(rect)
    [ "$got" = "$*" ] || fail "window at '$got', expected '$*'"
}

probe() { wine "$probe" "$@" | tr -d '\r'; }

# wait_probe <expected> <probe args...>
wait_probe() {
    want=$1; shift
    n=0
    while [ "$(probe "$@")" != "$want" ]; do
        n=$((n + 1)); [ $n -ge 100 ] && { fail "probe $* never gave $want"; return 1; }
        sleep 0.05
    done
}

# wait_exit <code>: the program ends with this code.
wait_exit() {
    wait $quavio_pid
    rc=$?
    [ $rc -eq "$1" ] || fail "exit code $rc, expected $1"
}

closing_order() {
    expect_lines "FakeSeeklist WM_CLOSE" "FakePlaylist WM_CLOSE" "FakeQuickseek WM_CLOSE" \
        "FakeDownload WM_CLOSE" "FakePlaycore WM_CLOSE"
}
