#!/usr/bin/env bash
# Cold start and peak memory of the editor against the simulated pedal.
#   bench/startup.sh [build dir] (default: build-bench)
# Runs the editor RUNS times (default 7) for each figure and prints the median:
#  - start to first frame: from just before exec to the editor's own clock at
#    its first painted frame (VELANTRO_EXIT_AFTER_FIRST_FRAME=1); the program's
#    files are in the page cache after the first run, so "cold" means a new
#    process, not a cold disk;
#  - peak memory: the maximum resident set of a run that lasts LOAD_MS
#    (default 8000) ms, time for the scan to find the simulated pedal, connect
#    and load its data (VELANTRO_EXIT_AFTER_MS).
# Without a display the editor runs on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
EXE="$BUILD/bin/velantro_studio"
RUNS=${RUNS:-7}
LOAD_MS=${LOAD_MS:-8000}

[ -x "$EXE" ] || { echo "startup: no editor at $EXE" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "startup: /usr/bin/time is missing" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
export VELANTRO_LINK_LIBRARY=${VELANTRO_LINK_LIBRARY:-$BUILD/bin/libvelantro_link.so}
# The editor's settings and data stay out of the user's home.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

starts=()
for _ in $(seq "$RUNS"); do
    log=$(mktemp)
    begin=$(date +%s%N)
    VELANTRO_EXIT_AFTER_FIRST_FRAME=1 timeout 30 "$EXE" 2>"$log" >/dev/null || true
    frame=$(sed -n 's/^first frame: \([0-9]*\)$/\1/p' "$log" | head -1)
    rm -f "$log"
    [ -n "$frame" ] || { echo "startup: the editor printed no first frame" >&2; exit 1; }
    starts+=("$(( (frame - begin) / 1000 ))")
done

peaks=()
for _ in $(seq "$RUNS"); do
    out=$(mktemp)
    VELANTRO_EXIT_AFTER_MS=$LOAD_MS /usr/bin/time -f '%M' -o "$out" timeout 60 "$EXE" >/dev/null 2>&1 || true
    peaks+=("$(tail -1 "$out")")
    rm -f "$out"
done

start_us=$(printf '%s\n' "${starts[@]}" | median)
peak_kb=$(printf '%s\n' "${peaks[@]}" | median)
awk -v us="$start_us" -v n="$RUNS" -v runs="${starts[*]}" \
    'BEGIN { printf "startup: start to first frame  median %.1f ms over %d runs (runs: %s us)\n", us / 1000, n, runs }'
awk -v kb="$peak_kb" -v n="$RUNS" -v ms="$LOAD_MS" -v runs="${peaks[*]}" \
    'BEGIN { printf "startup: peak resident memory  median %.1f MB over %d runs of %d ms (runs: %s KB)\n", kb / 1024, n, ms, runs }'
