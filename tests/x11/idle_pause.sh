#!/usr/bin/env bash
# The idle pause on a virtual X server. Its screen saver's time-out is one
# minute (Xvfb -s 1; the server takes no change through xset), so the windowed
# game idle-pauses once nobody has touched anything for 58 s (the time-out less
# 2 s), and the next mouse move ends the pause. The game logs both.
#
#   idle_pause.sh BIN            starts a private Xvfb and runs the check in it
#   idle_pause.sh --inside BIN   the check, on the X server in $DISPLAY
#
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[[ "${1:-}" == "--inside" ]] || x11_start "-screen 0 1024x768x24 -s 1" "$0" "${1:-}" xdotool

bin="$2"
dir=$(mktemp -d "${TMPDIR:-/tmp}/x11_idle.XXXXXX")
user="$dir/user" log="$dir/game.log"
pid=

# The game's log says $1.
logged() { grep -q "$1" "$log"; }

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr
# As in screenshot.sh: the X11 path's system libraries keep one-time
# allocations until exit, so leak checks stay off here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset ZEST_PLATFORM WAYLAND_DISPLAY

mkdir -p "$user"
# Windowed, as a player who has been here before: the pause is for windows.
printf '[Larkfield\\MeadowMash]\n"ScreenMode"=dword:00000000\n"LaunchedBefore"=dword:00000001\n' \
    >"$user/settings.reg"
start=$SECONDS
"$bin" --test-screen --scale 1 --userdir "$user" >"$log" 2>&1 &
pid=$!

poll 90 logged "Idle pause: on" || fail "no idle pause after 90 s without input"
took=$((SECONDS - start))
((took >= 50)) || fail "paused after $took s, before the 58 s the screen saver's minute allows"
kill -0 "$pid" 2>/dev/null || fail "the game is not running"

xdotool mousemove 200 200 && sleep 0.2 && xdotool mousemove 260 240
poll 10 logged "Idle pause: off" || fail "a mouse move did not end the pause"

kill -TERM "$pid"
wait "$pid" || fail "exit code $? after SIGTERM"
pid=
echo "idle pause after $took s; ended by a mouse move"
rm -rf "$dir"
