#!/usr/bin/env bash
# The soak: one long run of the real game through its real screens, headless,
# from a first start on an empty user folder: a new player, then Classic and
# Relaxed games started from the menu, played level after level by the
# built-in player, stored through the pause menu and resumed, replaced by new
# games, lost to the clock (Try Again, Game Over, Play Again), with the options
# changed from the menu and from the pause menu on the way. The pieces are in
# tests/script/soak.txt. After every level (and every other step) the state
# JSON must agree with the test's own account of the games: the stored games,
# the high-score tables, the game counter, the pause count back at 0 with no
# dialog open. The live heap after the soak must be within 5 % (or 4 MB) of
# the heap after the first level; the sanitizer build adds its leak check at
# exit.
#
# The levels come from a copy of the data whose goals are three tiles, so that
# a level takes a few turns (the screens, dialogs and saves of a level are
# the same); Classic level 10 lasts a second, so that a Classic game
# played that far is lost to the clock.
#
#   soak.sh BIN DATA SCRIPTS [GAMES]   (GAMES defaults to 24)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$1" "$2" "$3"
games="${4:-24}"

cp -rs "$data" "$dir/short" && [[ ! -L "$dir/short" ]] || fail "cannot copy the data"
ini="$dir/short/HiveData/ini/HiveClassic.ini"
awk '/^goal=/ { $0 = "goal=3\r" } /^time=/ && ++n == 10 { $0 = "time=1\r" } 1' "$(readlink -f "$ini")" >"$ini.new" &&
    rm "$ini" && mv "$ini.new" "$ini" || fail "cannot shorten the levels"
mkdir -p "$dir/u" "$dir/run"

python3 - "$bin" "$dir" "$scripts/soak.txt" "$games" <<'PY' || fail "the soak"
import json, os, re, subprocess, sys, time

bin_, dir_, pieces_file, games = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
run = os.path.join(dir_, "run")

pieces, name = {}, None
for line in open(pieces_file):
    m = re.match(r"## (\S+)$", line.strip())
    if m:
        name = m.group(1)
        pieces[name] = []
    elif name:
        pieces[name].append(line)

# --- the plan: the script and, for each file it writes, what it shows ---
script, checks = [], []


def emit(piece, key="", nxt=0, **what):
    text = "".join(pieces[piece]).replace("@KEY@", key).replace("@NEXT@", str(nxt))
    while "@FILE@" in text:
        f = "s%04d.json" % len(checks)
        text = text.replace("@FILE@", f, 1)
        checks.append(dict(what, file=f, piece=piece))
    script.append(text)


stored = {1: 0, 2: 0}  # the level each mode's stored game is on, in the plan
classic_endings = ["over-to-menu", "stored", "play-again", "stored"]
levels = played = 0
emit("start", kind="start")
previous_ending = None
mode_turn = 0
for g in range(games):
    if previous_ending == "play-again":
        mode = 1  # already in the new game
    else:
        mode = 1 if mode_turn % 2 == 0 else 2
        mode_turn += 1
        key = "C" if mode == 1 else "R"
        # A new player's first game opens the help; the player unticks it.
        piece = "new-first" if g == 0 else "new-over" if stored[mode] else "new"
        emit(piece, key, kind="new", mode=mode)
    played += 1
    key = "C" if mode == 1 else "R"
    ending = classic_endings[(g // 2) % 4] if mode == 1 else "stored"
    total = 9 if ending != "stored" or mode == 2 else 8
    first_part = 4
    level = 1
    while level <= total:
        emit("level", key, level + 1, kind="level", mode=mode, level=level)
        levels += 1
        level += 1
        if level == 2:
            emit("memory", kind="memory", at=g)
        if level == 3 and g % 3 == 1:
            emit("pause-options", kind="options", mode=mode)
        if level == first_part + 1:
            emit("to-menu", kind="to-menu", mode=mode)
            if g % 3 == 0:
                emit("menu-options", kind="options", mode=0)
            emit("resume", key, kind="resume", mode=mode)
    if ending == "stored":
        emit("to-menu", kind="to-menu", mode=mode)
        stored[mode] = level
    else:
        emit("game-over", kind="game-over", mode=mode)
        emit(ending, kind=ending, mode=mode)
        stored[mode] = 1 if ending == "play-again" else 0
    previous_ending = ending
emit("memory", kind="memory", at="end")
emit("end")
with open(os.path.join(dir_, "soak_script.txt"), "w") as f:
    f.write("".join(script))

# --- the run ---
started = time.time()
with open(os.path.join(dir_, "run.log"), "w") as log:
    code = subprocess.call([bin_, "--headless", "--seed", "5", "--datadir", os.path.join(dir_, "short"),
                            "--userdir", os.path.join(dir_, "u"), "--script", os.path.join(dir_, "soak_script.txt")],
                           cwd=run, stdout=log, stderr=subprocess.STDOUT, timeout=840)
seconds = time.time() - started
text = open(os.path.join(dir_, "run.log"), errors="replace").read()
assert code == 0, f"the game exited {code}"
assert "Sanitizer" not in text and "runtime error" not in text, "a sanitizer report"

# --- the account of the games, checked against every state file ---
stored = {1: None, 2: None}  # (level, score, gameId) of each mode's stored game
best = {1: {}, 2: {}}  # gameId -> the best score the tables must hold for it
counter = 1
game = None  # dict(mode, id, level, score) of the game in play
reduce_motion = None
memory = {}


def fail(s, why):
    raise AssertionError(f"{s['_file']} ({s['_piece']}): {why}")


for c in checks:
    path = os.path.join(run, c["file"])
    if c["kind"] == "memory":
        memory[c["at"]] = json.load(open(path))
        continue
    s = json.load(open(path))
    s["_file"], s["_piece"] = c["file"], c["piece"]
    kind = c["kind"]
    summary = kind == "level" and s["dialogs"] == [40015]
    if summary and game:
        best[game["mode"]][game["id"]] = s["score"]
    if kind == "new":
        game = dict(mode=c["mode"], id=counter, level=1, score=0)
        counter += 1
    elif kind == "play-again":
        game = dict(mode=1, id=counter, level=1, score=0)
        counter += 1
    elif kind == "resume":
        level, score, gid = stored[c["mode"]]
        game = dict(mode=c["mode"], id=gid, level=level, score=score)
    # The checks every state shares.
    if s["player"] != "Soak" or s["players"] != ["Soak"]:
        fail(s, f"the players: {s['player']} {s['players']}")
    if s["nextGameId"] != counter:
        fail(s, f"the game counter is {s['nextGameId']}, {counter} games were started before")
    for mode in (1, 2):
        table = s["highScores"][str(mode)]
        scores = [row[1] for row in table]
        if scores != sorted(scores, reverse=True):
            fail(s, f"table {mode} out of order: {table}")
        for name, score, gid in table:
            if score and (name != "Soak" or best[mode].get(gid) != score):
                fail(s, f"table {mode} holds {[name, score, gid]}, the account {best[mode]}")
        held = {gid for _, score, gid in table if score}
        for gid, score in best[mode].items():
            if score > min(scores) and gid not in held:
                fail(s, f"table {mode} lost game {gid} ({score}): {table}")
    if reduce_motion is not None and kind != "options" and s["reduceMotion"] != reduce_motion:
        fail(s, "Reduce Motion changed by itself")
    reduce_motion = s["reduceMotion"]
    in_game = kind not in ("start", "to-menu", "over-to-menu") and not (kind == "options" and c["mode"] == 0)
    if in_game:
        if s["screen"] != "game" or s["mode"] != game["mode"]:
            fail(s, f"expected a game of mode {game['mode']}, got {s['screen']} {s['mode']}")
    elif s["screen"] != "menu":
        fail(s, f"expected the menu, got {s['screen']}")
    if summary:
        # The level's summary: the level is done, its score is in the table.
        if s["level"] != game["level"] or s["goalProgress"] < s["goal"]:
            fail(s, f"a summary of level {s['level']} at {s['goalProgress']}/{s['goal']}, expected {game['level']}")
        if s["score"] <= game["score"]:
            fail(s, f"the level scored nothing: {s['score']}")
        if s["pauseCount"] != 1:
            fail(s, f"the summary holds {s['pauseCount']} pauses")
        game["score"] = s["score"]
        table = s["highScores"][str(game["mode"])]
        rows = [row for row in table if row[2] == game["id"]]
        lowest = min(row[1] for row in table)
        if rows != [["Soak", s["score"], game["id"]]] and (s["score"] > lowest or rows):
            fail(s, f"game {game['id']}'s score {s['score']} is not in its table once: {table}")
    elif kind == "game-over":
        if s["dialogs"] != [40013] or s["score"] != game["score"] or s["lives"] >= 0:
            fail(s, f"expected game over with {game['score']}: {s['dialogs']} {s['score']} {s['lives']}")
        stored[game["mode"]] = None
    else:
        if s["dialogs"] != [] or s["pauseCount"] != 0:
            fail(s, f"dialogs {s['dialogs']} open, pause count {s['pauseCount']}")
        if kind == "level":
            game["level"] += 1
        if in_game:
            if s["level"] != game["level"] or s["score"] != game["score"]:
                fail(s, f"expected level {game['level']} with {game['score']}, got {s['level']} with {s['score']}")
            if kind != "options":
                stored[game["mode"]] = (game["level"], game["score"], game["id"])
        if kind == "to-menu":
            stored[game["mode"]] = (game["level"], game["score"], game["id"])
    saved = {str(m): (stored[m][0] if stored[m] else 0) for m in (1, 2)}
    if s["savedGames"] != saved:
        fail(s, f"stored games {s['savedGames']}, expected {saved}")

first, last = memory[0], memory["end"]
print("heap after the first level of each game, KB:", " ".join(str(memory[g]["heapKB"]) for g in range(games)))
grown = last["heapKB"] - first["heapKB"]
allowed = max(first["heapKB"] * 0.05, 4096)
print(f"soak: {levels} levels, {played} games in {seconds:.0f} s; heap ({first['heapFrom']}) after the first level "
      f"{first['heapKB']} KB, after the soak {last['heapKB']} KB; resident {first['residentKB']} KB, then "
      f"{last['residentKB']} KB")
assert levels >= 200 and played >= 20, "a soak of fewer than 200 levels or 20 games"
assert grown <= allowed, f"the heap grew by {grown} KB (at most {allowed:.0f} KB)"
PY
echo "soak: ok"
