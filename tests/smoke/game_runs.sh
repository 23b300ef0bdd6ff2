#!/usr/bin/env bash
# Games played in the real binary by scripts, headless and seeded: a Classic
# level finished, the next one stored from the pause menu and resumed from
# the menu; a Relaxed game left on level 3 and resumed there; the same seed gives the same game;
# a Classic game lost to the clock ends in the high scores with nothing stored.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$@"
field() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' "$1" "$2"; }

run_as_ann a classic_game
[[ $(field "$dir/a/level2.json" score) -gt 0 ]] || fail "level 1 scored nothing"
for f in score lives board goalProgress; do
    [[ "$(field "$dir/a/level2.json" $f)" == "$(field "$dir/a/resumed.json" $f)" ]] ||
        fail "the resumed game changed $f: $(field "$dir/a/level2.json" $f) -> $(field "$dir/a/resumed.json" $f)"
done
run_as_ann b classic_game
cmp -s "$dir/a/resumed.json" "$dir/b/resumed.json" || fail "the same seed gave another game"

run_as_ann c relaxed_game
[[ "$(field "$dir/c/relaxed_done.json" goalProgress)" == "$(field "$dir/c/relaxed_done.json" goal)" ]] ||
    fail "the Relaxed level ended before its goal"
[[ $(field "$dir/c/level3.json" goalProgress) -gt 0 ]] || fail "no turn was played on Relaxed level 3"
for f in score board goalProgress goal; do
    [[ "$(field "$dir/c/level3.json" $f)" == "$(field "$dir/c/relaxed_resumed.json" $f)" ]] ||
        fail "the resumed Relaxed game changed $f"
done
# A copy of the data whose second level lasts five seconds.
cp -rs "$data" "$dir/short" && [[ ! -L "$dir/short" ]] || fail "cannot copy the data"
ini="$dir/short/HiveData/ini/HiveClassic.ini"
awk '/^time=/ && ++n == 2 { $0 = "time=5\r" } 1' "$(readlink -f "$ini")" >"$ini.new" && rm "$ini" &&
    mv "$ini.new" "$ini" || fail "cannot shorten level 2"
run_as_ann d classic_time_up "$dir/short"
python3 - "$dir/d/game_over.json" <<'PY' || fail "the lost game is not in the Classic high scores"
import json, sys
s = json.load(open(sys.argv[1]))
assert s["topDialog"] == 40013 and s["level"] == 2, (s["topDialog"], s["level"])
assert s["score"] > 0, s["score"]
assert ["Ann", s["score"], 1] in s["highScores"]["1"], (s["score"], s["highScores"]["1"])
PY
echo "game runs: ok"
