#!/usr/bin/env bash
# Level 1 of a Classic game played to its end in the real binary, headless
# and seeded, once with the keyboard only and once with a game controller
# only (recorded scripts: tests/script/record_level_scripts.py); both reach
# the level summary with the same game.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$@"

run_as_ann keys keys_level
run_as_ann pad pad_level
python3 - "$dir/keys/end.json" "$dir/pad/end.json" <<'PY' || fail "the levels played without the mouse"
import json, sys
keys, pad = (json.load(open(p)) for p in sys.argv[1:])
for s in (keys, pad):
    assert s["topDialog"] == 40015 and s["mode"] == 1 and s["level"] == 1, (s["topDialog"], s["mode"], s["level"])
    assert s["goalProgress"] >= s["goal"] > 0 and s["score"] > 0, (s["goalProgress"], s["goal"], s["score"])
for f in ("score", "goalProgress", "lives", "board"):
    assert keys[f] == pad[f], (f, keys[f], pad[f])
PY
echo "level runs: ok"
