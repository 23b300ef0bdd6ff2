#!/usr/bin/env bash
# Kill at any moment, lose nothing: the real game plays (starting or resuming
# a Classic game and playing it with the built-in player) and is killed with
# SIGKILL at a random moment, KILLS times over: a quarter of the kills land
# in start-up, the others in play after a random number of file writes. After each kill the player's
# folder must read whole (hive-saves): every file readable, the stored games
# valid, the game counter and every high score never going backwards;
# every 25 kills the game itself starts from the folder and reaches the menu,
# leaving the files as they were.
#
# Each player file must also hold the last contents the game began to write
# or the contents before them, never anything else. The script's log-saves
# makes the game print "save NAME HASH" before each write; the test knows
# what the folder held after the previous kill, so the candidates for a file
# are that and this run's writes of it, and the file must be one of the last
# two. The game copies the board into its stored game only when the board has
# settled, so for the saved game this means: the last settled board or the
# one before it.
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
# files.py check USER SEEN [LOG]: every file in USER holds what SEEN (the
# folder after the previous check) held for it or one of the last two writes
# LOG shows; then SEEN becomes the folder as it is. Without LOG no file may
# have changed (a missing one may have been made). files.py summary SEEN: how
# the saved game was found.
cat >"$dir/files.py" <<'PY'
import json, os, re, sys
def fnv(data):
    h = 14695981039346656037
    for b in data:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h
if sys.argv[1] == "summary":
    s = json.load(open(sys.argv[2]))
    print(f"the saved game after a kill: the last write begun {s['last']} times, the one before it "
          f"{s['before']} times ({s['writes']} writes in all)")
    sys.exit(0 if s["last"] and s["writes"] else 1)
user, seen = sys.argv[2], sys.argv[3]
player_file = re.compile(r"users\.bin|userLast\.bin|user\d+\.(bin|sav)|hivesave\.bin|highscores\.dat")
now = {n: fnv(open(os.path.join(user, n), "rb").read()) for n in os.listdir(user) if player_file.fullmatch(n)}
state = json.load(open(seen)) if os.path.exists(seen) else {"files": now, "last": 0, "before": 0, "writes": 0}
writes = re.findall(r"^save (\S+) ([0-9a-f]{16})$", open(sys.argv[4], errors="replace").read(), re.M) \
    if len(sys.argv) > 4 else []
for name in set(now) | set(state["files"]) | {n for n, _ in writes}:
    if name not in state["files"] and len(sys.argv) <= 4:
        continue  # a start without a log may make a file that was missing
    candidates = [state["files"].get(name, "missing")] + [h for n, h in writes if n == name]
    got = now.get(name, "missing")
    assert got in candidates[-2:], f"{name} holds {got}, written last: {candidates[-2:]}"
    if name == "user1.sav" and len(candidates) > 1:
        state["last" if got == candidates[-1] else "before"] += 1
state["files"] = now
state["writes"] += sum(1 for n, _ in writes if n == "user1.sav")
json.dump(state, open(seen, "w"))
PY
python3 "$dir/files.py" check "$user" "$dir/files.json"
# The stored games are checked against the levels the data set has.
levels=$(sed -n 's/^maxLevels=\([0-9]*\).*/\1/p' "$data/app.ini")
RANDOM=20261217  # the same moments every run
k=0
for ((k = 1; k <= kills; k++)); do
    (cd "$dir" && exec "$bin" --headless --seed "$k" --datadir "$data" --userdir "$user" \
        --script "$scripts/kill_play.txt" >"$log" 2>&1) &
    pid=$!
    if ((RANDOM % 4 == 0)); then
        # Anywhere in start-up.
        sleep "$((RANDOM % 18 + 3))e-1"
    else
        # In play, measured in what the game has done rather than in seconds,
        # which a busy machine stretches: after some writes (the turns, the
        # level's end, the summary), then a moment more.
        writes=$((RANDOM % 30 + 1)) seen=0 still=0
        while ((seen < writes && still < 250)) && kill -0 "$pid" 2>/dev/null; do
            sleep 0.02
            now=$(grep -c '^save ' "$log" 2>/dev/null)
            # Five seconds without a write (a slow start-up or a dialog
            # waiting): kill it where it stands.
            ((now == seen)) && ((++still)) || still=0
            seen=$now
        done
        sleep "0.0$((RANDOM % 10))"
    fi
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    "$saves" inspect --userdir "$user" --max-level "${levels:-100}" >"$dir/report.json" || fail "hive-saves cannot read the folder"
    python3 "$dir/files.py" check "$user" "$dir/files.json" "$log" || fail "a player file holds what was never written last"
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
        python3 "$dir/files.py" check "$user" "$dir/files.json" || fail "a start to the menu changed a player file"
    fi
done
python3 "$dir/files.py" summary "$dir/files.json" || fail "no kill found a saved game its run had written"
echo "kills survived: $kills ($(python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); print("game counter", r["gameCounter"], "- best Classic score", r["highScores"]["1"][0]["score"])' "$dir/last.json"))"
