#!/usr/bin/env bash
# Games played in the real binary by scripts, headless and seeded: a Classic
# level finished, the next one stored from the pause menu and resumed from
# the menu; a Relaxed level finished; the same seed gives the same game.
set -u
bin="$1"; data="$2"; scripts="$3"
dir=$(mktemp -d); log="$dir/run.log"
fail() { echo "FAIL: $*"; [[ -f "$log" ]] && grep -v '^Read: \|^T\[' "$log" | tail -20; exit 1; }
trap 'rm -rf "$dir"' EXIT
run() {  # run NAME SCRIPT: a fresh user folder with the player "Ann"
    mkdir -p "$dir/$1/u"
    printf '\x01\x00\x01\x00\x03\x00Ann' >"$dir/$1/u/users.bin"
    printf '\x01\x00' >"$dir/$1/u/userLast.bin"
    (cd "$dir/$1" && timeout 300 "$bin" --headless --seed 11 --datadir "$data" --userdir "$dir/$1/u" \
        --script "$scripts/$2.txt" >"$log" 2>&1) || fail "$2 exited $?"
}
field() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' "$1" "$2"; }

run a classic_game
[[ $(field "$dir/a/level2.json" score) -gt 0 ]] || fail "level 1 scored nothing"
for f in score lives board goalProgress; do
    [[ "$(field "$dir/a/level2.json" $f)" == "$(field "$dir/a/resumed.json" $f)" ]] ||
        fail "the resumed game changed $f: $(field "$dir/a/level2.json" $f) -> $(field "$dir/a/resumed.json" $f)"
done
run b classic_game
cmp -s "$dir/a/resumed.json" "$dir/b/resumed.json" || fail "the same seed gave another game"

run c relaxed_game
[[ "$(field "$dir/c/relaxed_done.json" goalProgress)" == "$(field "$dir/c/relaxed_done.json" goal)" ]] ||
    fail "the Relaxed level ended before its goal"
echo "game runs: ok"
