#!/usr/bin/env bash
# The game's processor share on a screen left alone: starts the real game in
# a window on a virtual X server (SDL's X11 driver), drives it to the screen
# with a script, then reads the process's processor time from /proc over
# SECONDS seconds and prints it as a percentage of one core.
#
#   bench/idle_cpu.sh BUILD_DIR DATA_DIR [SCREEN...] [-s SECONDS]
#
# SCREEN: menu (the main menu), game (a Classic game, nothing moving), paused
# (the pause menu over a game), play (the built-in player making turns);
# all four when none is named. Sound goes to SDL's dummy device, which mixes
# in real time as a sound card would be fed.
set -euo pipefail

build="${1:?build folder}"; data="${2:?data folder}"; shift 2
seconds=20
screens=()
while (($#)); do
    case "$1" in
        -s) seconds="$2"; shift 2 ;;
        *) screens+=("$1"); shift ;;
    esac
done
((${#screens[@]})) || screens=(menu game paused play)
bin="$build/meadowmash"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing" >&2; exit 77; }
data=$(realpath "$data")
hz=$(getconf CLK_TCK)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The script for a screen: reach it, mark the moment, then stay a long time.
script_for() {
    echo "wait-for screen title 2000"
    echo "wait-for loadingComplete true 2000"
    echo "key Enter"
    echo "wait-for screen menu 100"
    case "$1" in
        menu) ;;
        game | paused | play)
            echo "key P"
            echo "wait-for topDialog 5001 200"
            echo "key C"
            echo "wait-for screen game 400"
            echo "wait-for dialogs [] 400"
            ;;
    esac
    case "$1" in
        paused)
            echo "key Escape"
            echo "wait-for topDialog 0 200"
            ;;
        play) echo "autoplay 100000" ;;
    esac
    # Let fades and the board's entrance finish before measuring.
    echo "wait 300"
    echo "state $dir/$1.ready"
}

# Processor ticks (user + system) of PID, all threads.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
    local screen="$1" user="$dir/$1/u"
    mkdir -p "$user"
    printf '\x01\x00\x01\x00\x03\x00Ann' >"$user/users.bin"
    printf '\x01\x00' >"$user/userLast.bin"
    # A window, as a player who has started the game before and chose one.
    printf '[Larkfield\\MeadowMash]\n"LaunchedBefore"=dword:00000001\n"ScreenMode"=dword:00000000\n' \
        >"$user/settings.reg"
    script_for "$screen" >"$dir/$screen.txt"
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr \
        "$bin" --seed 11 --scale 1 --datadir "$data" --userdir "$user" --script "$dir/$screen.txt" \
        >"$dir/$screen.log" 2>&1 &
    local pid=$!
    for _ in $(seq 1 600); do
        [[ -f "$dir/$screen.ready" ]] && break
        kill -0 "$pid" 2>/dev/null || { echo "$screen: the game ended early" >&2; tail "$dir/$screen.log" >&2; return 1; }
        sleep 0.1
    done
    [[ -f "$dir/$screen.ready" ]] || { echo "$screen: never reached" >&2; kill "$pid"; return 1; }
    local t0 c0 t1 c1
    t0=$(date +%s.%N); c0=$(ticks "$pid")
    sleep "$seconds"
    t1=$(date +%s.%N); c1=$(ticks "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v s="$screen" -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%-7s %6.2f %% of one core over %.1f s\n", s, 100 * c / hz / (t1 - t0), t1 - t0 }'
}

# Each screen in its own virtual X server: this script again, told to measure.
if [[ -n "${IDLE_CPU_SCREEN:-}" ]]; then
    measure "$IDLE_CPU_SCREEN"
    exit
fi
for s in "${screens[@]}"; do
    IDLE_CPU_SCREEN="$s" xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$data" -s "$seconds"
done
