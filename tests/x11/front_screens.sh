#!/usr/bin/env bash
# The splash, the title and the main menu in a real window on a virtual X
# server, through a script: the run reaches the menu, ends with exit 0, and
# leaves three different 800 x 600 pictures (kept when ZEST_FRONT_SHOTS names
# a folder, for looking at).
#
#   front_screens.sh BIN DATA SCRIPTS
# Exits 77 (skipped) when xvfb-run is missing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
if [[ "${1:-}" != "--inside" ]]; then
    export FRONT_DATA=$(realpath "$2") FRONT_SCRIPTS=$(realpath "$3")
    x11_start "-screen 0 1280x1024x24" "$0" "$(realpath "$1")"
fi
bin="$2"
# A real X11 window, whatever the caller's shell chose (the test run sets the
# dummy drivers for the headless tests). As in screenshot.sh: the X11 path's
# system libraries keep one-time allocations until exit, so leak checks stay
# off here.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset ZEST_PLATFORM WAYLAND_DISPLAY
dir=$(mktemp -d "${TMPDIR:-/tmp}/x11_front.XXXXXX")
user="$dir/user" log="$dir/game.log"
step="run"
mkdir -p "$user"
printf '\x01\x00\x01\x00\x03\x00Ann' >"$user/users.bin"
printf '\x01\x00' >"$user/userLast.bin"
printf '[Larkfield\\MeadowMash]\n"ScreenMode"=dword:00000000\n"LaunchedBefore"=dword:00000001\n' >"$user/settings.reg"
(cd "$dir" && timeout 120 "$bin" --scale 1 --seed 7 --datadir "$FRONT_DATA" --userdir "$user" \
    --script "$FRONT_SCRIPTS/shots.txt" --state-json "$dir/end.json" >"$log" 2>&1)
code=$?
[[ $code -eq 0 ]] || fail "the scripted run exited $code"
step="pictures"
for p in splash title menu; do
    [[ -s "$dir/$p.png" ]] || fail "no $p.png"
done
cmp -s "$dir/splash.png" "$dir/title.png" && fail "the splash and the title look the same"
cmp -s "$dir/title.png" "$dir/menu.png" && fail "the title and the menu look the same"
grep -q '"screen": "menu"' "$dir/end.json" || fail "the run did not end on the menu"
if [[ -n "${ZEST_FRONT_SHOTS:-}" ]]; then
    mkdir -p "$ZEST_FRONT_SHOTS" && cp "$dir"/{splash,title,menu}.png "$ZEST_FRONT_SHOTS"/
fi
rm -rf "$dir"
echo "front screens: ok"
