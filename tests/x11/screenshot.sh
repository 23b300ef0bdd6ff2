#!/usr/bin/env bash
# The real window on a virtual X server (Xvfb, no window manager), driven
# with injected input and read back with screen captures:
#   a) at --scale 1 the window shows the screen image pixel for pixel (the
#      game's own F11 screenshot against a capture of the window);
#   b) an injected click reaches the button and changes only its pixels;
#   c) Alt+Enter fills the X screen and a second Alt+Enter brings the
#      800 x 600 window back, still pixel-exact;
#   d) SIGTERM ends the game with exit 0 and the settings stored.
#
#   screenshot.sh BIN            starts a private Xvfb and runs the checks in it
#   screenshot.sh --inside BIN   the checks, on the X server in $DISPLAY
#
# Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick is missing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[[ "${1:-}" == "--inside" ]] || x11_start "-screen 0 1280x1024x24" "$0" "${1:-}" xdotool import convert compare

bin="$2"
screen_w=1280 screen_h=1024
game_w=800 game_h=600
button="330,480,140,36"  # TestScreen::kButtonRect
dir=$(mktemp -d "${TMPDIR:-/tmp}/x11_screenshot.XXXXXX")
user="$dir/user" log="$dir/game.log"
pid=
step="start"

# The game's visible top-level window. Looked up again each time: the game
# may make short-lived hidden windows (display probing) with the same title.
find_window() {
    wid=$(xdotool search --onlyvisible --name '^Meadow Mash$' 2>/dev/null | head -n 1)
    [[ -n "$wid" ]]
}
geometry() {  # sets wid, X Y WIDTH HEIGHT of the game window
    X= Y= WIDTH= HEIGHT=
    find_window &&
        eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
}
has_size() { geometry && [[ "${WIDTH:-}" == "$1" && "${HEIGHT:-}" == "$2" ]]; }
# The window's own pixels, alpha dropped so a PNG from anywhere compares.
capture() { import -silent -window "$wid" "$dir/capture.tmp.png" 2>/dev/null &&
            convert "$dir/capture.tmp.png" -alpha off "PNG24:$1"; }
pixel() { convert "$1[1x1+$2+$3]" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
size_of() { identify -format '%wx%h' "$1"; }
# Number of differing pixels, or "error".
diff_count() {
    local n
    n=$(compare -metric AE -fuzz 0 "$1" "$2" "${3:-null:}" 2>&1 >/dev/null)
    [[ "$n" =~ ^[0-9]+$ ]] && echo "$n" || echo "error: $n"
}
without_button() {
    IFS=, read -r bx by bw bh <<<"$button"
    convert "$1" -fill black -draw "rectangle $bx,$by $((bx + bw - 1)),$((by + bh - 1))" "$2"
}
button_area() {
    IFS=, read -r bx by bw bh <<<"$button"
    convert "$1" -crop "${bw}x${bh}+$bx+$by" +repage "$2"
}
test_screen_shown() { capture "$1" && [[ "$(pixel "$1" 1 1)" == "#E61E1E" ]]; }

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr
# Under the sanitizers the X11 path loads system libraries (D-Bus among them)
# that keep one-time allocations until exit; our own leaks are caught by the
# unit tests and the dummy-driver smoke tests, so leak checks stay off here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset ZEST_PLATFORM WAYLAND_DISPLAY
mkdir -p "$user"
# Windowed at a known place, as a player who has been here before.
cat >"$user/settings.reg" <<'EOF'
[Larkfield\MeadowMash]
"ScreenMode"=dword:00000000
"LaunchedBefore"=dword:00000001
"PreferredX"=dword:00000040
"PreferredY"=dword:00000040
EOF

step="window"
"$bin" --test-screen --scale 1 --userdir "$user" >"$log" 2>&1 &
pid=$!
poll 20 find_window || fail "no visible window named 'Meadow Mash' within 20 s"
poll 10 has_size $game_w $game_h || fail "window is ${WIDTH:-?}x${HEIGHT:-?}, expected ${game_w}x${game_h}"
[[ "$X,$Y" == "64,64" ]] || fail "window at $X,$Y, expected the remembered 64,64"
timeout 10 xdotool windowfocus --sync "$wid" || fail "could not focus the window"
poll 10 test_screen_shown "$dir/first.png" ||
    fail "the test screen is not shown (pixel 1,1 is $(pixel "$dir/first.png" 1 1), expected #E61E1E)"
[[ "$(size_of "$dir/first.png")" == "${game_w}x${game_h}" ]] || fail "capture is $(size_of "$dir/first.png")"

step="a: F11 screenshot"
xdotool key ctrl+alt+d
poll 5 grep -q "Debug keys on" "$log" || fail "Ctrl+Alt+D did not turn the debug keys on"
xdotool key F11
shot_ready() {
    shot=$(ls "$user/_screenshots/"*.png 2>/dev/null | head -n 1)
    # Written through a temporary and renamed, so a listed file is complete.
    [[ -n "$shot" ]]
}
poll 10 shot_ready || fail "F11 wrote no picture into $user/_screenshots"
convert "$shot" -alpha off "PNG24:$dir/f11.png" || fail "cannot read $shot"
[[ "$(size_of "$dir/f11.png")" == "${game_w}x${game_h}" ]] || fail "F11 picture is $(size_of "$dir/f11.png")"
capture "$dir/window.png" || fail "window capture failed"
n=$(diff_count "$dir/f11.png" "$dir/window.png" "$dir/f11-vs-window.png")
[[ "$n" == 0 ]] || fail "window differs from the screen image in $n pixels (see f11-vs-window.png)"
# The same pixels where the X screen shows them: nothing covers or shifts the window.
import -silent -window root "$dir/root.png" 2>/dev/null || fail "root capture failed"
convert "$dir/root.png" -crop "${game_w}x${game_h}+$X+$Y" +repage -alpha off "PNG24:$dir/root-crop.png"
n=$(diff_count "$dir/f11.png" "$dir/root-crop.png")
[[ "$n" == 0 ]] || fail "the screen at $X,$Y differs from the screen image in $n pixels"

step="b: click"
before="$dir/window.png"
IFS=, read -r bx by bw bh <<<"$button"
xdotool mousemove --window "$wid" $((bx + bw / 2)) $((by + bh / 2)) click 1
poll 5 grep -q "^test-screen: button pressed 1$" "$log" || fail "no 'test-screen: button pressed 1' on stderr"
button_changed() {
    capture "$dir/clicked.png" && button_area "$before" "$dir/button-before.png" &&
        button_area "$dir/clicked.png" "$dir/button-after.png" &&
        [[ "$(diff_count "$dir/button-before.png" "$dir/button-after.png")" =~ ^[1-9][0-9]*$ ]]
}
poll 5 button_changed || fail "the button's pixels did not change after the click"
without_button "$before" "$dir/rest-before.png"
without_button "$dir/clicked.png" "$dir/rest-after.png"
n=$(diff_count "$dir/rest-before.png" "$dir/rest-after.png")
[[ "$n" == 0 ]] || fail "$n pixels outside the button changed with the click"
[[ $(grep -c "^test-screen: button pressed" "$log") -eq 1 ]] || fail "one click was reported more than once"

step="c: Alt+Enter"
xdotool key alt+Return
poll 10 has_size $screen_w $screen_h ||
    fail "after Alt+Enter the window is ${WIDTH:-?}x${HEIGHT:-?}, expected the screen's ${screen_w}x${screen_h}"
[[ "$X,$Y" == "0,0" ]] || fail "the full-screen window is at $X,$Y, expected 0,0"
# Kept for the record: how the picture fills the screen is the window code's choice.
full_drawn() { import -silent -window root "$dir/fullscreen.png" 2>/dev/null &&
               [[ "$(pixel "$dir/fullscreen.png" $((screen_w / 2)) $((screen_h / 2)))" != "#000000" ]]; }
poll 5 full_drawn || fail "nothing drawn in the middle of the full screen"
# Focus again, in case the switch made a new window.
find_window && timeout 5 xdotool windowfocus --sync "$wid" >/dev/null 2>&1
xdotool key alt+Return
poll 10 has_size $game_w $game_h ||
    fail "after a second Alt+Enter the window is ${WIDTH:-?}x${HEIGHT:-?}, expected ${game_w}x${game_h}"
[[ "$X,$Y" == "64,64" ]] || fail "back in a window at $X,$Y, expected 64,64 again"
back_as_before() { capture "$dir/windowed-again.png" &&
                   [[ "$(diff_count "$dir/clicked.png" "$dir/windowed-again.png")" == 0 ]]; }
poll 5 back_as_before ||
    fail "back in a window, $(diff_count "$dir/clicked.png" "$dir/windowed-again.png") pixels differ from before"

step="d: SIGTERM"
kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || fail "the game did not end within 20 s of SIGTERM"
wait "$pid"; code=$?; pid=
[[ $code -eq 0 ]] || fail "SIGTERM exit code $code"
grep -q '"InProgress"=dword:00000000' "$user/settings.reg" || fail "InProgress=0 not stored"
grep -q '"ScreenMode"=dword:00000000' "$user/settings.reg" || fail "windowed mode not stored"
if grep -Eq "FATAL ERROR|runtime error|AddressSanitizer" "$log"; then fail "fatal error on stderr"; fi

if [[ -n "${KEEP_X11_ARTEFACTS:-}" ]]; then
    echo "artefacts in $dir"
else
    rm -rf "$dir"
fi
echo "x11 screenshot: ok"
