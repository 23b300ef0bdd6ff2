#!/usr/bin/env bash
# The attract mode in the real binary, headless and seeded: a minute alone on
# the main menu starts a demo game that plays itself; a key, a click or a pad
# button brings the menu back (and does nothing else), mouse motion does not;
# input within the minute puts the demo off; a demo leaves every file of the
# player's as it was, even when it plays a whole level and loses the game;
# on a first start the demo takes the place of the name question, which comes
# back after it.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$1" "$2" ""
scripts="$dir"
field() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' "$1" "$2"; }

# run_in NAME SCRIPT [DATA]: plays $dir/SCRIPT.txt in $dir/NAME with the user
# folder $dir/NAME/u as it is.
run_in() {
    (cd "$dir/$1" && timeout 300 "$bin" --headless --seed 11 --datadir "${3:-$data}" --userdir "$dir/$1/u" \
        --script "$dir/$2.txt" >"$log" 2>&1) || fail "$2 exited $?"
}

cat >"$dir/to_menu.txt" <<'EOF'
wait-for screen title 2000
wait-for loadingComplete true 2000
key Enter
wait-for screen menu 10
EOF

# The demo starts on the 6000th update alone, ends on each kind of input,
# and leaves no dialog and no pause behind (Escape, Start or a click on the
# game's Menu button would open the pause menu if they reached the game); the
# first demo plays Classic from level 1 and its score goes up.
n=0
for input in "key Escape" "click 170 495" "pad Start" "key X"; do
    n=$((n + 1))
    { cat "$dir/to_menu.txt"; cat <<EOF; } >"$dir/end.txt"
expect demo false
wait 5999
expect screen menu
wait 1
expect screen game
expect demo true
expect mode 1
expect level 1
expect pauseCount 0
wait 300
state playing.json
move 300 200
wait 20
expect demo true
$input
wait-for screen menu 5
expect demo false
wait 10
expect dialogs []
expect pauseCount 0
expect screen menu
quit
EOF
    run_as_ann "end$n" end
    [[ $(field "$dir/end$n/playing.json" score) -gt 0 ]] || fail "the demo scored nothing in 300 updates"
done

# Input within the minute starts the count again: a key at 5900 updates and a
# mouse move at 11800 put the demo off until 17800.
{ cat "$dir/to_menu.txt"; cat <<'EOF'; } >"$dir/put_off.txt"
wait 5900
key Shift
wait 5900
move 10 10
wait 5999
expect screen menu
expect demo false
wait 1
expect demo true
quit
EOF
run_as_ann put_off put_off

# A player with a stored game and a high score: then a demo that finishes
# level 1, runs out of time on the short level 2 until its game is over, comes
# back to the menu by itself; the next demo is Relaxed, and the game is
# closed while it plays. The player's files are the same bytes after as before.
cp -rs "$data" "$dir/short" && [[ ! -L "$dir/short" ]] || fail "cannot copy the data"
ini="$dir/short/HiveData/ini/HiveClassic.ini"
awk '/^time=/ && ++n == 2 { $0 = "time=5\r" } 1' "$(readlink -f "$ini")" >"$ini.new" && rm "$ini" &&
    mv "$ini.new" "$ini" || fail "cannot shorten level 2"
{ cat "$dir/to_menu.txt"; cat <<'EOF'; } >"$dir/prepare.txt"
key P
wait-for topDialog 5001 100
key C
wait-for screen game 200
wait-for dialogs [] 200
autoplay 200
wait-for topDialog 40015 30000
wait 60
key Enter
wait-for level 2 400
wait-for dialogs [] 400
wait 100
key Escape
wait-for topDialog 0 100
wait 100
key M
wait-for screen menu 400
state before.json
quit
EOF
run_as_ann files prepare "$dir/short"
[[ $(field "$dir/files/before.json" savedGames) == '{"1": 2, "2": 0}' ]] || fail "no stored game to keep"
mkdir "$dir/files/snapshot"
player_files=(highscores.dat hivesave.bin users.bin userLast.bin user1.bin user1.sav)
for f in "${player_files[@]}"; do cp "$dir/files/u/$f" "$dir/files/snapshot/" || fail "no $f"; done
{ cat "$dir/to_menu.txt"; cat <<'EOF'; } >"$dir/whole.txt"
wait 6000
expect demo true
expect mode 1
wait-for level 2 30000
expect dialogs []
wait-for screen menu 20000
expect demo false
wait 10
expect dialogs []
expect pauseCount 0
state after.json
wait 6000
expect demo true
expect mode 2
wait 500
state relaxed.json
quit
EOF
run_in files whole "$dir/short"
for f in "${player_files[@]}"; do
    cmp -s "$dir/files/snapshot/$f" "$dir/files/u/$f" || fail "the demo changed $f"
done
for f in savedGames highScores nextGameId player; do
    [[ "$(field "$dir/files/before.json" $f)" == "$(field "$dir/files/after.json" $f)" ]] ||
        fail "the demo changed $f in the state"
done
[[ $(field "$dir/files/relaxed.json" score) -gt 0 ]] || fail "the Relaxed demo scored nothing"

# A first start: the blank name question gives way to the demo and comes back
# after it; no player is made.
mkdir -p "$dir/first/u"
{ cat "$dir/to_menu.txt"; cat <<'EOF'; } >"$dir/first.txt"
wait-for topDialog 1002 100
wait 6000
expect screen game
expect demo true
expect dialogs []
expect pauseCount 0
wait 300
key Space
wait-for screen menu 5
wait-for topDialog 1002 10
expect players []
expect pauseCount 1
quit
EOF
run_in first first
# The same files as a first start that only looks at the question.
mkdir -p "$dir/plain/u"
{ cat "$dir/to_menu.txt"; echo "wait-for topDialog 1002 100"; echo quit; } >"$dir/plain.txt"
run_in plain plain
for f in "$dir"/first/u/* "$dir"/plain/u/*; do
    name=$(basename "$f")
    [[ $name == settings.reg || $name == *.lock ]] && continue
    cmp -s "$dir/first/u/$name" "$dir/plain/u/$name" || fail "the demo on a first start changed $name"
done
echo "attract: ok"
