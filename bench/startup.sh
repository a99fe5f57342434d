#!/usr/bin/env bash
# Start-up time and peak memory of the editor against the simulated pedal,
# beside a bare Qt Widgets window (bin/bare_window: one label, the same Qt).
#   bench/startup.sh [build dir] (default: build-bench)
# Every figure is the median of RUNS runs (default 7) of this one script run;
# the editor and the bare window take turns, so both see the same machine.
#  - start to first frame: from just before exec to the program's own clock at
#    its first painted frame (VELANTRO_EXIT_AFTER_FIRST_FRAME=1);
#  - start to the loaded main window: the same up to the first paint of the
#    main page, which is built when the start-up load against the simulated
#    pedal (no latency) has ended (VELANTRO_EXIT_AFTER_LOADED=1);
#  - peak memory: the largest resident set (/usr/bin/time %M) of a run that
#    ends at the loaded main window, of one that then opens every secondary
#    window once and ends when all have painted
#    (VELANTRO_EXIT_AFTER_ALL_WINDOWS=1), and of the bare window's run.
# The program's files are in the page cache after the first run, so "cold"
# means a new process, not a cold disk. Pin the whole script to one core with
# taskset for figures that other work on the machine disturbs less.
# Without a display the programs run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
EXE="$BUILD/bin/velantro_studio"
BARE="$BUILD/bin/bare_window"
RUNS=${RUNS:-7}
# The fixed waits before the start-up load can begin: the scan timer's first
# tick comes 1000 ms after the start, and the load starts on the fourth tick
# of the 200 ms update-mode probe after the connection.
SCAN_FIRST_TICK_MS=1000
PROBE_MS=800

for program in "$EXE" "$BARE"; do
    [ -x "$program" ] || { echo "startup: no program at $program" >&2; exit 1; }
done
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

# elapsed VARIABLE LINE PROGRAM: microseconds from just before exec to the
# clock the program prints after "LINE: ".
elapsed() {
    local variable=$1 line=$2 program=$3 log begin stamp
    log=$(mktemp)
    begin=$(date +%s%N)
    env "$variable=1" timeout 60 "$program" 2>"$log" >/dev/null || true
    stamp=$(sed -n "s/^$line: \([0-9]*\)\$/\1/p" "$log" | head -1)
    rm -f "$log"
    [ -n "$stamp" ] || { echo "startup: $program printed no \"$line\"" >&2; exit 1; }
    echo $(( (stamp - begin) / 1000 ))
}

# peak VARIABLE PROGRAM: the run's largest resident set in KB.
peak() {
    local out
    out=$(mktemp)
    env "$1=1" /usr/bin/time -f '%M' -o "$out" timeout 60 "$2" >/dev/null 2>&1 || true
    tail -1 "$out"
    rm -f "$out"
}

bare_starts=() starts=() loads=() bare_peaks=() peaks=() all_peaks=()
for _ in $(seq "$RUNS"); do
    bare_starts+=("$(elapsed VELANTRO_EXIT_AFTER_FIRST_FRAME 'first frame' "$BARE")")
    starts+=("$(elapsed VELANTRO_EXIT_AFTER_FIRST_FRAME 'first frame' "$EXE")")
done
for _ in $(seq "$RUNS"); do
    loads+=("$(elapsed VELANTRO_EXIT_AFTER_LOADED 'loaded main window' "$EXE")")
done
for _ in $(seq "$RUNS"); do
    bare_peaks+=("$(peak VELANTRO_EXIT_AFTER_FIRST_FRAME "$BARE")")
    peaks+=("$(peak VELANTRO_EXIT_AFTER_LOADED "$EXE")")
    all_peaks+=("$(peak VELANTRO_EXIT_AFTER_ALL_WINDOWS "$EXE")")
done

med() { printf '%s\n' "$@" | median; }
bare_us=$(med "${bare_starts[@]}")
start_us=$(med "${starts[@]}")
load_us=$(med "${loads[@]}")
bare_kb=$(med "${bare_peaks[@]}")
peak_kb=$(med "${peaks[@]}")
all_kb=$(med "${all_peaks[@]}")

awk -v n="$RUNS" -v bare="$bare_us" -v start="$start_us" -v load="$load_us" \
    -v scan="$SCAN_FIRST_TICK_MS" -v probe="$PROBE_MS" \
    -v bkb="$bare_kb" -v kb="$peak_kb" -v akb="$all_kb" \
    -v bruns="${bare_starts[*]}" -v sruns="${starts[*]}" -v lruns="${loads[*]}" \
    -v bpruns="${bare_peaks[*]}" -v pruns="${peaks[*]}" -v apruns="${all_peaks[*]}" 'BEGIN {
    fixed = scan + probe
    printf "startup: medians of %d runs\n", n
    printf "startup: bare window, start to first frame     %7.1f ms  (runs: %s us)\n", bare / 1000, bruns
    printf "startup: editor, start to first frame          %7.1f ms  (runs: %s us)\n", start / 1000, sruns
    printf "startup: editor, start to loaded main window   %7.1f ms  (runs: %s us)\n", load / 1000, lruns
    printf "startup:   of which fixed waits                %7.1f ms  (first scan tick %d ms, update-mode probe %d ms), the rest %.1f ms\n", fixed, scan, probe, load / 1000 - fixed
    printf "startup: bare window, peak memory              %7.1f MB  (runs: %s KB)\n", bkb / 1024, bpruns
    printf "startup: editor, peak memory, main window      %7.1f MB  (runs: %s KB)\n", kb / 1024, pruns
    printf "startup: editor, peak memory, every window     %7.1f MB  (runs: %s KB)\n", akb / 1024, apruns
    printf "startup: first frame, editor / bare window     %7.2f\n", start / bare
    printf "startup: memory, main window above bare window %7.1f MB\n", (kb - bkb) / 1024
}'
