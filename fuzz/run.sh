#!/bin/sh
# fuzz/run.sh [SECONDS [TARGET...]]
# Runs every fuzz target (or those named) for SECONDS each (default 60), as
# many at once as there are cores (FUZZ_JOBS to choose fewer), and prints one
# line per target: name, executions, crashes, coverage. New inputs grow a
# working corpus under build/fuzz/corpus/; a crashing input is kept in
# fuzz/crashes/. Exits non-zero when any target crashed.
set -eu
cd "$(dirname "$0")/.."
bin=build/fuzz/targets
work=build/fuzz/corpus
logs=build/fuzz/logs

if [ "${1:-}" = "--one" ]; then
    # One target: run.sh --one NAME SECONDS (what the parallel runs call).
    name=$2
    # The first corpus folder receives what the run finds; the starting inputs stay as
    # they are. Seeds that cannot be kept in the tree (media) are made first.
    dirs="$work/$name"
    [ -d "fuzz/$name/corpus" ] && dirs="$dirs fuzz/$name/corpus"
    if [ -x "fuzz/$name/make_seeds.sh" ]; then
        "fuzz/$name/make_seeds.sh" "build/fuzz/seeds/$name"
        dirs="$dirs build/fuzz/seeds/$name"
    fi
    mkdir -p "$work/$name"
    # A target's own libFuzzer options (a slow one runs in several processes).
    options=
    [ -f "fuzz/$name/options" ] && options=$(cat "fuzz/$name/options")
    dict=
    [ -f "fuzz/$name/$name.dict" ] && dict="-dict=fuzz/$name/$name.dict"
    "$bin/fuzz_$name" $dirs $dict $options \
        -max_total_time="$3" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="fuzz/crashes/$name-" >"$logs/$name.log" 2>&1 || true
    exit 0
fi

seconds=${1:-60}
[ $# -gt 0 ] && shift
jobs=${FUZZ_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
mkdir -p fuzz/crashes "$work" "$logs"

names=${*:-$(cd "$bin" && ls fuzz_* | sed 's/^fuzz_//')}
for name in $names; do rm -f "fuzz/crashes/$name-"*; done
printf '%s\n' $names | xargs -P "$jobs" -I{} "$0" --one {} "$seconds"

status=0
printf '%-20s %12s %8s %8s\n' target executions crashes coverage
for name in $names; do
    log=$logs/$name.log
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$execs" ] || execs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    crashes=$(ls "fuzz/crashes/$name-"* 2>/dev/null | wc -l)
    printf '%-20s %12s %8s %8s\n' "$name" "${execs:-0}" "$crashes" "${cov:-0}"
    [ "$crashes" -eq 0 ] || status=1
done
exit $status
