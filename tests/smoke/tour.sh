#!/usr/bin/env bash
# The screenshot tour: tests/script/tour.txt plays from a first start on an
# empty user folder to a game over and takes a picture of every screen and
# dialog on the way; each is compared pixel for pixel with the golden picture
# of the same name in tests/golden/tour (drawn on the Null back-end).
#
#   tour.sh headless BIN DATA SCRIPTS GOLDEN TOOL OUT
#       the headless run; its pictures (OUT/run) and the tour's contact sheet
#       (OUT/tour-sheet.png) are left in OUT. With ZEST_TOUR_PNG_DIR set, the
#       pictures are written there instead of being compared (the tour's old
#       ones there removed): the way to update the goldens when the look
#       changes on purpose.
#   tour.sh x11 BIN DATA SCRIPTS GOLDEN TOOL OUT
#       the same script in the real SDL window on a private Xvfb whose screen
#       is the game's 800 x 600: a first start goes full screen, which there
#       is the frame at 1:1 (on a larger screen it would be scaled). At
#       each picture the game is stopped (SIGSTOP), the X screen captured and
#       cropped to the window, and the game let go; the captures (left in OUT)
#       and the game's own pictures are compared with the goldens. Exits 77
#       (skipped) when xvfb-run, xdotool or ImageMagick is missing.
#
# TOOL is tour-sheet (tools/tour-sheet). Left out of the comparisons:
#   - the credits' version line, which names the build (commit count, date);
#   - in the windowed run, the level summary's "completed in N seconds" line:
#     the level clock runs on the wall clock (the virtual one when headless),
#     so the seconds depend on the machine and on the stops for captures;
#   - in the window captures, the new-player dialog's text caret, which
#     blinks (three cels of 20 steps): a capture lands on any of them.
version_line="360,490,390,26"
seconds_line="200,196,400,26"
caret="427,272,4,30"
masks() {  # masks PICTURE headless|window|capture: the rectangles left out
    case "$1:$2" in
        07-credits.png:*) echo "$version_line" ;;
        17-level-summary.png:window | 17-level-summary.png:capture) echo "$seconds_line" ;;
        03-new-player.png:capture) echo "$caret" ;;
    esac
}

if [[ "${1:-}" != "--inside" ]]; then
    mode="$1"
    [[ -n "${ZEST_TOUR_PNG_DIR:-}" ]] && export ZEST_TOUR_PNG_DIR=$(realpath -m "$ZEST_TOUR_PNG_DIR")
    export TOUR_BIN=$(realpath "$2") TOUR_SCRIPT=$(realpath "$4")/tour.txt TOUR_GOLDEN=$(realpath "$5")
    export TOUR_TOOL=$(realpath "$6") TOUR_OUT="$7" TOUR_MODE="$mode"
    # The data folder resolved: the sanitizer build borrows the normal
    # build's through a link, and the copy made of links must point into the
    # real files. In the copy, Classic level 1 has a small goal and a long
    # clock (its time bar stays still while the pictures are taken), level 2
    # lasts two seconds, and no level gives hints: the board's timers run on
    # the wall clock in a window, and a hint's random pick would change every
    # board after it.
    data=$(realpath "$3")
    rm -rf "$TOUR_OUT" && mkdir -p "$TOUR_OUT" || { echo "FAIL: cannot make $TOUR_OUT"; exit 1; }
    export TOUR_DATA="$TOUR_OUT/data"
    cp -rs "$data" "$TOUR_DATA" && [[ ! -L "$TOUR_DATA" ]] || { echo "FAIL: cannot copy the data"; exit 1; }
    ini="$TOUR_DATA/HiveData/ini/HiveClassic.ini"
    awk '/^\[Level_/ { n++ }
         n == 1 && /^time=/ { $0 = "time=3600\r" }
         n == 1 && /^goal=/ { $0 = "goal=3\r" }
         n == 2 && /^time=/ { $0 = "time=2\r" }
         /^hintTime=/ { $0 = "hintTime=3600\r" } 1' "$(readlink -f "$ini")" >"$ini.new" && rm "$ini" &&
        mv "$ini.new" "$ini" || { echo "FAIL: cannot shorten the levels"; exit 1; }
    if [[ "$mode" == x11 ]]; then
        source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"
        x11_start "-screen 0 800x600x24" "$0" "$TOUR_BIN" xdotool import convert
    fi
    set -- --inside "$TOUR_BIN"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"
dir="$TOUR_OUT" log="$TOUR_OUT/game.log" run="$TOUR_OUT/run" pid=
mkdir -p "$run" "$dir/user"
shots=$(sed -n 's/^shot \(.*\)$/\1/p' "$TOUR_SCRIPT")
args=(--seed 7 --datadir "$TOUR_DATA" --userdir "$dir/user" --script "$TOUR_SCRIPT" --state-json "$dir/end.json")

# compare GOLDEN PICTURE KIND: fails with the tool's words on a difference.
compare() {
    local said
    said=$("$TOUR_TOOL" compare "$1" "$2" $(masks "$(basename "$1")" "$3") 2>&1) ||
        fail "$(basename "$2"): ${said:-the tool failed}"
}
check_end() {
    [[ $1 -eq 0 ]] || fail "the tour exited $1"
    grep -q '"topDialog": 40013' "$dir/end.json" || fail "the tour did not end on the game-over box"
    for p in $shots; do
        [[ -s "$run/$p" ]] || fail "no $p"
    done
}

if [[ "$TOUR_MODE" == headless ]]; then
    step="headless run"
    (cd "$run" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr timeout 540 "$TOUR_BIN" \
        --headless "${args[@]}" >"$log" 2>&1)
    check_end $?
    if [[ -n "${ZEST_TOUR_PNG_DIR:-}" ]]; then
        # The tour's pictures only (NN-name.png): a golden no longer taken goes.
        mkdir -p "$ZEST_TOUR_PNG_DIR" && rm -f "$ZEST_TOUR_PNG_DIR"/[0-9][0-9]-*.png ||
            fail "cannot empty $ZEST_TOUR_PNG_DIR"
        for p in $shots; do cp "$run/$p" "$ZEST_TOUR_PNG_DIR/" || fail "cannot write $ZEST_TOUR_PNG_DIR/$p"; done
        echo "tour: $(wc -w <<<"$shots") goldens written to $ZEST_TOUR_PNG_DIR: look at them"
    else
        step="goldens"
        for p in $shots; do
            [[ -f "$TOUR_GOLDEN/$p" ]] || fail "no golden $p (make them with ZEST_TOUR_PNG_DIR)"
            compare "$TOUR_GOLDEN/$p" "$run/$p" headless
        done
        for g in "$TOUR_GOLDEN"/*.png; do
            grep -qx "$(basename "$g")" <<<"$shots" || fail "the golden $(basename "$g") is no longer taken"
        done
        echo "tour: $(wc -w <<<"$shots") pictures match the goldens"
    fi
    step="contact sheet"
    "$TOUR_TOOL" sheet "$dir/tour-sheet.png" $(for p in $shots; do echo "$run/$p"; done) ||
        fail "cannot draw the contact sheet"
    echo "tour: contact sheet $dir/tour-sheet.png"
    exit 0
fi

# A real X11 window, whatever the caller's shell chose. As in the other X11
# tests: the X11 path's system libraries keep one-time allocations until
# exit, so leak checks stay off here.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset ZEST_PLATFORM WAYLAND_DISPLAY
# The X pointer parked in the screen's corner, where nothing reacts to it:
# the script's mouse is the only one that moves.
xdotool mousemove 799 599
step="windowed run"
cd "$run" || fail "cannot enter $run"
"$TOUR_BIN" --scale 1 "${args[@]}" >"$log" 2>&1 &
pid=$!
find_window() {
    wid=$(xdotool search --onlyvisible --name '^Meadow Mash$' 2>/dev/null | head -n 1)
    [[ -n "$wid" ]]
}
poll 60 find_window || fail "no visible window named 'Meadow Mash'"
for p in $shots; do
    step="capture $p"
    # The script waits after each picture with the frame still; the game is
    # stopped as soon as the picture is there, so the window shows that frame.
    shot_or_end() { [[ -s "$run/$p" ]] || ! kill -0 "$pid" 2>/dev/null; }
    poll 120 shot_or_end || fail "no $p within 120 s"
    [[ -s "$run/$p" ]] || { wait "$pid"; code=$? pid=; fail "the game ended (exit $code) before $p"; }
    kill -STOP "$pid"
    eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    [[ "${WIDTH}x$HEIGHT" == 800x600 ]] || { kill -CONT "$pid"; fail "the window is ${WIDTH}x$HEIGHT"; }
    import -silent -window root "$dir/root.png" 2>/dev/null &&
        convert "$dir/root.png" -crop "800x600+$X+$Y" +repage -alpha off "PNG24:$dir/x11-$p" ||
        { kill -CONT "$pid"; fail "cannot capture the X screen"; }
    kill -CONT "$pid"
done
rm -f "$dir/root.png"
wait "$pid"
code=$? pid=
check_end $code
for p in $shots; do
    step="compare $p"
    compare "$TOUR_GOLDEN/$p" "$run/$p" window
    compare "$TOUR_GOLDEN/$p" "$dir/x11-$p" capture
done
echo "tour under X11: $(wc -w <<<"$shots") window captures match the goldens"
