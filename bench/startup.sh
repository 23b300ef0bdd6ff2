#!/usr/bin/env bash
# Start-up time of the real game, as a whole process: from the moment this
# script starts it to its first picture in the window (the splash) and to the
# title screen's first frame, windowed on a virtual X server and headless.
# The game writes those moments itself when ZEST_TIMING=1 (the wall clock at
# the present that showed them); each run is a fresh process with a fresh
# user folder.
#
#   bench/startup.sh BUILD_DIR DATA_DIR [RUNS]      (default 9 runs of each)
set -euo pipefail

build="${1:?build folder}"; data="${2:?data folder}"; runs="${3:-9}"
bin="$(realpath "$build")/meadowmash"
data=$(realpath "$data")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# One run: prints "<first picture> <title frame>" in seconds, or fails.
one_run() {
    local mode="$1" user="$dir/u$RANDOM$RANDOM" log="$dir/run.log" t0 pid
    mkdir -p "$user"
    : >"$log"
    local args=(--datadir "$data" --userdir "$user")
    [[ "$mode" == headless ]] && args+=(--headless)
    t0=$EPOCHREALTIME
    ZEST_TIMING=1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr "$bin" "${args[@]}" 2>"$log" >/dev/null &
    pid=$!
    for _ in $(seq 1 3000); do
        grep -q '^ZEST_TIMING title-frame' "$log" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$user"
    awk -v t0="${t0/,/.}" '
        $1 == "ZEST_TIMING" && $2 == "first-picture" { first = $3 - t0 }
        $1 == "ZEST_TIMING" && $2 == "title-frame" { title = $3 - t0 }
        END { if (first == "" || title == "") exit 1; printf "%.3f %.3f\n", first, title }' "$log"
}

# min and median of the numbers on stdin
stats() { sort -n | awk '{ v[NR] = $1 } END { printf "min %.3f s  median %.3f s", v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    local mode="$1" out="$dir/$1.txt"
    : >"$out"
    for _ in $(seq 1 "$runs"); do one_run "$mode" >>"$out"; done
    echo "$mode ($runs runs):"
    echo "  first picture: $(cut -d' ' -f1 "$out" | stats)"
    echo "  title frame:   $(cut -d' ' -f2 "$out" | stats)"
}

if [[ -n "${STARTUP_WINDOWED:-}" ]]; then
    measure windowed
    exit
fi
if command -v xvfb-run >/dev/null; then
    STARTUP_WINDOWED=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$data" "$runs"
else
    echo "windowed: skipped (xvfb-run is missing)"
fi
measure headless
echo "data generator: time the datagen target with 'time cmake --build BUILD --target datagen' after removing BUILD/data"
