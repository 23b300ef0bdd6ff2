#!/usr/bin/env bash
# The quit box of the main menu in a scripted run: No keeps the menu, Yes
# ends the game with exit 0 and the settings written.
set -u
bin="$1"; data="$2"; scripts="$3"
dir=$(mktemp -d); log="$dir/run.log"
fail() { echo "FAIL: $*"; [[ -f "$log" ]] && cat "$log"; exit 1; }
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/u"
printf '\x01\x00\x01\x00\x03\x00Ann' >"$dir/u/users.bin"
printf '\x01\x00' >"$dir/u/userLast.bin"
timeout 120 "$bin" --headless --seed 7 --datadir "$data" --userdir "$dir/u" \
    --script "$scripts/quit_box.txt" --state-json "$dir/end.json" >"$log" 2>&1; code=$?
[[ $code -eq 0 ]] || fail "the quit run exited $code"
grep -q '"InProgress"=dword:00000000' "$dir/u/settings.reg" 2>/dev/null || fail "the settings were not written"
grep -q '"screen": "menu"' "$dir/end.json" || fail "the game did not end from the menu"
echo "quit box: ok"
