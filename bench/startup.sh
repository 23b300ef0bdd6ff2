#!/usr/bin/env bash
# Start-up time of the real game, as a whole process: from the moment this
# script starts it to its first picture in the window (the splash) and to the
# title screen's first frame, windowed on a virtual X server and headless.
# The game writes those moments itself when ZEST_TIMING=1 (the wall clock at
# the present that showed them), and the moment the second resource stage
# (loaded behind the splash) was done. Each run is a fresh process: a first
# start on an empty user folder (full screen, with the one-time 3D test), and
# a later start on a copy of the folder a first start left.
#
#   bench/startup.sh BUILD_DIR DATA_DIR [RUNS]      (default 9 runs of each)
set -euo pipefail

build="${1:?build folder}"; data="${2:?data folder}"; runs="${3:-9}"
bin="$(realpath "$build")/meadowmash"
data=$(realpath "$data")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# One run: prints "<first picture> <title frame>" in seconds, or fails. With
# a second argument the user folder starts as a copy of that one (a later
# start: the settings and the 3D test's result are there), else empty (a
# first start); with a third the folder is kept there after the run.
one_run() {
    local mode="$1" from="${2:-}" keep="${3:-}" user="$dir/u$RANDOM$RANDOM" log="$dir/run.log" t0 pid
    mkdir -p "$user"
    [[ -n "$from" ]] && cp -a "$from/." "$user/"
    : >"$log"
    local args=(--datadir "$data" --userdir "$user")
    [[ "$mode" == headless ]] && args+=(--headless)
    t0=$EPOCHREALTIME
    ZEST_TIMING=1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr "$bin" "${args[@]}" 2>"$log" >/dev/null &
    pid=$!
    for _ in $(seq 1 3000); do
        grep -q '^ZEST_TIMING title-frame' "$log" && break
        # Headless, the splash plays on a virtual clock: its title frame is
        # no start-up figure; the loaded second stage is.
        [[ "$mode" == headless ]] && grep -q '^ZEST_TIMING second-stage-loaded' "$log" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [[ -n "$keep" ]]; then mv "$user" "$keep"; else rm -rf "$user"; fi
    awk -v t0="${t0/,/.}" '
        $1 == "ZEST_TIMING" && $2 == "first-picture" { first = $3 - t0 }
        $1 == "ZEST_TIMING" && $2 == "title-frame" { title = $3 - t0 }
        $1 == "ZEST_TIMING" && $2 == "second-stage-loaded" { loaded = $3 - t0 }
        END { if (first == "" || loaded == "") exit 1; printf "%.3f %s %.3f\n", first, title == "" ? "-" : sprintf("%.3f", title), loaded }' "$log"
}

# min and median of the numbers on stdin
stats() { sort -n | awk '{ v[NR] = $1 } END { printf "min %.3f s  median %.3f s", v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    local mode="$1" first="$dir/$1-first.txt" later="$dir/$1-later.txt"
    : >"$first"
    : >"$later"
    # The folder a first start leaves behind, for the later starts.
    one_run "$mode" "" "$dir/$mode-primed" >/dev/null
    for _ in $(seq 1 "$runs"); do
        one_run "$mode" >>"$first"
        one_run "$mode" "$dir/$mode-primed" >>"$later"
    done
    echo "$mode ($runs runs each):"
    echo "  first start, first picture: $(cut -d' ' -f1 "$first" | stats)"
    echo "  later start, first picture: $(cut -d' ' -f1 "$later" | stats)"
    echo "  later start, second stage:  $(cut -d' ' -f3 "$later" | stats)"
    [[ "$mode" == headless ]] || echo "  later start, title frame:   $(cut -d' ' -f2 "$later" | stats)"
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
