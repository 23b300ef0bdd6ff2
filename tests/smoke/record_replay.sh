#!/usr/bin/env bash
# Record and replay: a scripted run recorded with --record (its input goes
# through the same path as a player's) is replayed with --replay to the same
# state JSON, byte for byte: once from an empty user folder with a seed the
# game picks (a new player, the mouse, keys and focus in a game), recorded on
# the real platform and clock (SDL's dummy video driver), once from a
# folder holding a player (level 1 played to its end with keys), which the
# recording saves beside itself and the replay copies and leaves as it was.
#
#   record_replay.sh BIN DATA SCRIPTS
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$@"
run() { timeout 300 "$bin" --headless --datadir "$data" "$@" >"$log" 2>&1; }
run_real_time() { timeout 300 "$bin" --datadir "$data" "$@" >"$log" 2>&1; }

# Into a Classic game (a new player's: the help opens first, Done closes it),
# a look at the board, then mouse, keys and focus.
play='key P
wait-for topDialog 5001
key C
wait-for screen game
wait-for topDialog 2000 200
wait 60
key Enter
wait-for dialogs [] 200
wait-for boardState 1 400
key Right
key Down
key X
wait 30
drag 400 300 450 300 6
wait 40
dclick 500 350
wait 20
rclick 450 250
focus lost
wait 30
focus gained
wait 40
key Right
key X
wait 200'
printf '%s\n' 'wait-for screen title 2000' 'wait-for loadingComplete true 2000' 'key Enter' 'wait-for screen menu 10' \
    'wait-for topDialog 1002' 'type Bob' 'key Enter' 'wait 80' "$play" quit >"$dir/first.txt"
field() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' "$1" "$2"; }

# A first start: no seed given, an empty user folder, nothing saved beside.
mkdir -p "$dir/a"
(cd "$dir/a" && run_real_time --userdir "$dir/a/u" --script "$dir/first.txt" --record rec.txt --state-json end.json) ||
    fail "the first recording exited $?"
head -1 "$dir/a/rec.txt" | grep -qE "^# meadowmash --seed [0-9]+ --datadir $data\$" ||
    fail "the first line: $(head -1 "$dir/a/rec.txt")"
[[ ! -e "$dir/a/rec.txt.userdir" ]] || fail "an empty user folder was saved"
for line in 'char 66' 'down Shift' 'up Right' 'press 400 300' 'release 450 300' 'press 500 350 double' \
    'press 450 250 right' 'focus lost' 'focus gained'; do
    grep -qx "$line" "$dir/a/rec.txt" || fail "the recording lacks '$line'"
done
[[ "$(field "$dir/a/end.json" player)" == '"Bob"' && "$(field "$dir/a/end.json" screen)" == '"game"' ]] ||
    fail "the first run did not reach the game as Bob"
run --replay "$dir/a/rec.txt" --state-json "$dir/a/replay.json" || fail "the first replay exited $?"
cmp "$dir/a/end.json" "$dir/a/replay.json" || fail "the first replay ended elsewhere: $(diff "$dir/a/end.json" "$dir/a/replay.json")"

# A player's folder, seed 11: the folder is saved beside the recording.
make_ann "$dir/b/u"
cp -r "$dir/b/u" "$dir/b/before"
(cd "$dir/b" && run --seed 11 --userdir "$dir/b/u" --script "$scripts/keys_level.txt" --record rec.txt --state-json end.json) ||
    fail "the second recording exited $?"
head -1 "$dir/b/rec.txt" | grep -qx "# meadowmash --seed 11 --datadir $data --userdir-copy rec.txt.userdir" ||
    fail "the first line: $(head -1 "$dir/b/rec.txt")"
diff -r "$dir/b/before" "$dir/b/rec.txt.userdir" >/dev/null || fail "the saved folder is not the folder at the start"
python3 - "$dir/b/end.json" <<'PY' || fail "the second run did not play level 1 to its end as Ann"
import json, sys
s = json.load(open(sys.argv[1]))
assert s["player"] == "Ann" and s["topDialog"] == 40015 and s["score"] > 0, (s["player"], s["topDialog"], s["score"])
PY
snapshot() { (cd "$dir/b/rec.txt.userdir" && find . -type f -exec md5sum {} + | sort); }
saved=$(snapshot)
run --replay "$dir/b/rec.txt" --userdir "$dir/b/replayed" --state-json "$dir/b/replay.json" ||
    fail "the second replay exited $?"
cmp "$dir/b/end.json" "$dir/b/replay.json" || fail "the second replay ended elsewhere: $(diff "$dir/b/end.json" "$dir/b/replay.json")"
[[ "$(snapshot)" == "$saved" ]] || fail "the replay changed the saved folder"
[[ -f "$dir/b/replayed/users.bin" ]] || fail "the replay's folder holds no copy"
# A replay never starts on a folder that holds files.
run --replay "$dir/b/rec.txt" --userdir "$dir/b/replayed"; code=$?
[[ $code -eq 2 ]] || fail "a replay into a folder in use exited $code"
# The built-in player's turns are input as a player's are: a recorded run
# that lets it play replays to the same game.
make_ann "$dir/c/u"
printf '%s\n' 'wait-for screen title 2000' 'wait-for loadingComplete true 2000' 'key Enter' 'wait-for screen menu 10' \
    'key P' 'wait-for topDialog 5001' 'key C' 'wait-for screen game' 'wait-for dialogs [] 200' 'autoplay 6' 'wait 900' \
    quit >"$dir/autoplay.txt"
(cd "$dir/c" && run --seed 11 --userdir "$dir/c/u" --script "$dir/autoplay.txt" --record rec.txt --state-json end.json) ||
    fail "the autoplay recording exited $?"
[[ $(field "$dir/c/end.json" score) -gt 0 ]] || fail "the built-in player scored nothing"
grep -q '^press ' "$dir/c/rec.txt" || fail "the built-in player's turns are not in the recording"
run --replay "$dir/c/rec.txt" --state-json "$dir/c/replay.json" || fail "the autoplay replay exited $?"
cmp "$dir/c/end.json" "$dir/c/replay.json" ||
    fail "the autoplay replay ended elsewhere: $(diff "$dir/c/end.json" "$dir/c/replay.json")"
echo "record and replay: ok ($(grep -c . "$dir/a/rec.txt") and $(grep -c . "$dir/b/rec.txt") lines)"
