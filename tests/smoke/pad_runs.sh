#!/usr/bin/env bash
# A game controller in the real binary, headless and seeded: the title, the
# menu, the game choice and a turn on the board with pad commands only, and
# the same turn on the keyboard gives the same game.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$@"

run_as_ann pad pad_game
run_as_ann keys keys_game
python3 - "$dir/pad/before.json" "$dir/pad/after.json" "$dir/keys/after.json" <<'PY' || fail "the pad's turn"
import json, sys
before, pad, keys = (json.load(open(p)) for p in sys.argv[1:])
assert pad["board"] != before["board"], "the board did not change"
assert pad["score"] > 0, pad["score"]
for f in ("board", "score", "goalProgress", "lives"):
    assert pad[f] == keys[f], (f, pad[f], keys[f])
PY
echo "pad runs: ok"
