#!/usr/bin/env bash
# Level 1 of a Classic game played to its end in the real binary, headless
# and seeded, once with the keyboard only and once with a game controller
# only (recorded scripts: tests/script/record_level_scripts.py); both reach
# the level summary with the same game.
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
        --script "$scripts/$2.txt" >"$log" 2>&1) ||
        fail "$2 exited $? (if the board's rules or data changed, record the scripts again)"
}

run keys keys_level
run pad pad_level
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
