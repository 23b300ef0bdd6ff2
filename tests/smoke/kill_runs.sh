#!/usr/bin/env bash
# Kill at any moment, lose nothing: the real game plays (starting or resuming
# a Classic game and playing it with the built-in player) and is killed with
# SIGKILL at a random moment, KILLS times over. After each kill the player's
# folder must read whole (hive-saves): every file readable, the stored games
# valid, the game counter and every high score never going backwards;
# every 25 kills the game itself starts from the folder and reaches the menu.
#
#   kill_runs.sh BIN HIVE_SAVES DATA SCRIPTS [KILLS]   (KILLS defaults to 200)
set -u
bin=$(realpath "$1"); saves=$(realpath "$2"); data=$(realpath "$3"); scripts=$(realpath "$4"); kills="${5:-200}"
dir=$(mktemp -d); log="$dir/run.log"; user="$dir/u"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL after $k kills: $*"; [[ -f "$log" ]] && grep -v '^Read: \|^T\[' "$log" | tail -10; exit 1; }
mkdir -p "$user"
printf '\x01\x00\x01\x00\x03\x00Ann' >"$user/users.bin"
printf '\x01\x00' >"$user/userLast.bin"
# The stored games are checked against the levels the data set has.
levels=$(sed -n 's/^maxLevels=\([0-9]*\).*/\1/p' "$data/app.ini")
RANDOM=20261217  # the same moments every run
k=0
for ((k = 1; k <= kills; k++)); do
    (cd "$dir" && exec "$bin" --headless --seed "$k" --datadir "$data" --userdir "$user" \
        --script "$scripts/kill_play.txt" >"$log" 2>&1) &
    pid=$!
    # Anywhere from start-up to well into play.
    sleep "$((RANDOM % 18 + 3))e-1"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    "$saves" inspect --userdir "$user" --max-level "${levels:-100}" >"$dir/report.json" || fail "hive-saves cannot read the folder"
    python3 - "$dir/report.json" "$dir/last.json" <<'PY' || fail "the folder after the kill: $(head -c 800 "$dir/report.json")"
import json, os, sys
r = json.load(open(sys.argv[1]))
bad = [f for f, state in r["files"].items() if state == "unreadable"]
assert not bad, f"unreadable: {bad}"
assert not r["savedGameProblems"], r["savedGameProblems"]
assert [p["name"] for p in r["players"]] == ["Ann"], r["players"]
if os.path.exists(sys.argv[2]):
    last = json.load(open(sys.argv[2]))
    assert r["gameCounter"] >= last["gameCounter"], ("the counter went back", last["gameCounter"], r["gameCounter"])
    for mode in ("1", "2"):
        # A table only ever gains: no place's score goes down.
        for old, new in zip(last["highScores"][mode], r["highScores"][mode]):
            assert new["score"] >= old["score"], ("a high score went back", mode, old, new)
PY
    mv "$dir/report.json" "$dir/last.json"
    if ((k % 25 == 0)); then
        (cd "$dir" && timeout 120 "$bin" --headless --seed 1 --datadir "$data" --userdir "$user" \
            --script "$scripts/start_to_menu.txt" >"$log" 2>&1) || fail "the game did not start from the folder"
    fi
done
echo "kills survived: $kills ($(python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); print("game counter", r["gameCounter"], "- best Classic score", r["highScores"]["1"][0]["score"])' "$dir/last.json"))"
