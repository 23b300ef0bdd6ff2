#!/usr/bin/env bash
# The attract mode in the real binary, headless and seeded: a minute alone on
# the main menu starts a demo game that plays itself; input within the minute
# puts it off; a key, a click or a pad button brings the menu back and does
# nothing else, mouse motion does not; a demo leaves every file of the
# player's as it was, whether it plays a whole level and loses its game, or the
# game is closed while it plays; on a first start the demo takes the place of
# the name question, which comes back after it. Each demo costs a minute of
# updates, so the runs share them.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$1" "$2" ""
scripts="$dir"
field() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' "$1" "$2"; }

# run_in NAME SCRIPT [DATA]: plays $dir/SCRIPT.txt in $dir/NAME with the user
# folder $dir/NAME/u as it is.
run_in() {
    (cd "$dir/$1" && timeout 600 "$bin" --headless --seed 11 --datadir "${3:-$data}" --userdir "$dir/$1/u" \
        --script "$dir/$2.txt" >"$log" 2>&1) || fail "$2 exited $?"
}
# script NAME: the start-up to the menu, then standard input, as $dir/NAME.txt.
script() {
    {
        printf 'wait-for screen title 2000\nwait-for loadingComplete true 2000\nkey Enter\nwait-for screen menu 10\n'
        cat
    } >"$dir/$1.txt"
}
# The lines that check the menu is back with nothing over it: Escape, Start
# or a click on the game's Menu button (at 170,495) would have opened the
# pause menu had they reached the game.
back='wait-for screen menu 5
expect demo false
wait 10
expect screen menu
expect dialogs []
expect pauseCount 0'

# A key at 5900 updates starts the count again: no demo 5999 updates later,
# one just after, Classic from level 1 (the first alone minute is timed to the
# update in the first-start run below). Mouse motion leaves it playing; a
# key ends it.
script put_off <<EOF
wait 5900
key Shift
wait 5999
expect screen menu
expect demo false
wait-for demo true 10
expect screen game
expect mode 1
expect level 1
expect pauseCount 0
wait 300
state playing.json
move 300 200
wait 20
expect demo true
key Escape
$back
quit
EOF
run_as_ann put_off put_off
[[ $(field "$dir/put_off/playing.json" score) -gt 0 ]] || fail "the demo scored nothing in 300 updates"

# A player with a stored game and high scores, on data whose level 2 lasts
# five seconds. A demo finishes level 1, runs out of time on level 2 until its
# game is over and comes back to the menu by itself; the next demo is Relaxed,
# ended by a pad button; the one after that is closed with the game. The
# player's files are the same bytes after as before.
cp -rs "$data" "$dir/short" && [[ ! -L "$dir/short" ]] || fail "cannot copy the data"
ini="$dir/short/HiveData/ini/HiveClassic.ini"
awk '/^time=/ && ++n == 2 { $0 = "time=5\r" } 1' "$(readlink -f "$ini")" >"$ini.new" && rm "$ini" &&
    mv "$ini.new" "$ini" || fail "cannot shorten level 2"
script prepare <<'EOF'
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
same_files() {
    for f in "${player_files[@]}"; do
        cmp -s "$dir/files/snapshot/$f" "$dir/files/u/$f" || fail "the demo changed $f ($1)"
    done
}
script whole <<EOF
wait 6000
expect demo true
expect mode 1
wait-for level 2 30000
expect dialogs []
wait-for screen menu 20000
$back
state after.json
wait 6000
expect demo true
expect mode 2
wait 300
state relaxed.json
pad Start
$back
quit
EOF
run_in files whole "$dir/short"
same_files "a game over"
for f in savedGames highScores nextGameId player; do
    [[ "$(field "$dir/files/before.json" $f)" == "$(field "$dir/files/after.json" $f)" ]] ||
        fail "the demo changed $f in the state"
done
[[ $(field "$dir/files/relaxed.json" score) -gt 0 ]] || fail "the Relaxed demo scored nothing"
script closed <<'EOF'
wait 6000
expect demo true
wait 300
quit
EOF
run_in files closed "$dir/short"
same_files "closed"

# A first start: the blank name question gives way to the demo, which a click
# ends, and comes back after it; the player's folder is as a first start
# that only looks at the question leaves it.
mkdir -p "$dir/first/u" "$dir/plain/u"
script first <<EOF
expect topDialog 1002
wait 5999
expect screen menu
wait 1
expect screen game
expect demo true
expect dialogs []
expect pauseCount 0
wait 300
click 170 495
wait-for screen menu 5
wait-for topDialog 1002 10
expect dialogs [1002]
expect players []
expect pauseCount 1
quit
EOF
run_in first first
echo "wait-for topDialog 1002 100" | script plain
echo quit >>"$dir/plain.txt"
run_in plain plain
for f in "$dir"/first/u/* "$dir"/plain/u/*; do
    name=$(basename "$f")
    [[ $name == settings.reg || $name == *.lock ]] && continue
    cmp -s "$dir/first/u/$name" "$dir/plain/u/$name" || fail "the demo on a first start changed $name"
done
echo "attract: ok"
