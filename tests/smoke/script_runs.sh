#!/usr/bin/env bash
# Scripted runs of the real game, headless and seeded: start-up to the main
# menu with the state it reports, the same state twice for the same seed,
# and the exit codes of a failed check and of a bad script.
set -u
bin="$1"; data="$2"; scripts="$3"
dir=$(mktemp -d); log="$dir/run.log"
fail() { echo "FAIL: $*"; [[ -f "$log" ]] && cat "$log"; exit 1; }
trap 'rm -rf "$dir"' EXIT
# A player who has played before: "Ann", id 1, the last one chosen.
player() {
    mkdir -p "$1"
    printf '\x01\x00\x01\x00\x03\x00Ann' >"$1/users.bin"
    printf '\x01\x00' >"$1/userLast.bin"
}
run() {  # run USERDIR SCRIPT STATE
    (cd "$dir" && timeout 120 "$bin" --headless --seed 7 --datadir "$data" --userdir "$1" \
        --script "$2" --state-json "$3" >"$log" 2>&1)
}

player "$dir/u1"
run "$dir/u1" "$scripts/start_to_menu.txt" "$dir/end1.json"; code=$?
[[ $code -eq 0 ]] || fail "start to menu exited $code"
[[ -f "$dir/menu.json" ]] || fail "the script's state file is missing"
grep -q '"screen": "menu"' "$dir/menu.json" || fail "state does not show the menu"
grep -q '"players": \["Ann"\]' "$dir/menu.json" || fail "state does not list the players"
grep -q '"player": "Ann"' "$dir/menu.json" || fail "state does not show the current player"
grep -q '"loadingComplete": true' "$dir/end1.json" || fail "--state-json at exit is missing or wrong"
[[ -f "$dir/u1/hivesave.bin" ]] || fail "the game counter was not written"

player "$dir/u2"
mv "$dir/menu.json" "$dir/menu1.json"
run "$dir/u2" "$scripts/start_to_menu.txt" "$dir/end2.json"; code=$?
[[ $code -eq 0 ]] || fail "second run exited $code"
cmp -s "$dir/menu1.json" "$dir/menu.json" || fail "the same script and seed gave another state: $(diff "$dir/menu1.json" "$dir/menu.json")"
cmp -s "$dir/end1.json" "$dir/end2.json" || fail "the same script and seed gave another exit state"

printf 'wait 5\nexpect screen game\nwait 5\n' >"$dir/wrong.txt"
run "$dir/u3" "$dir/wrong.txt" "$dir/end3.json"; code=$?
[[ $code -eq 3 ]] || fail "a failed expect exited $code, not 3"
grep -q '^script:2: expected screen=game, got "splash"$' "$log" || fail "the failed expect was not reported"
[[ -f "$dir/end3.json" ]] || fail "a failed expect skipped the normal shutdown"

printf 'wait 5\nfly away\n' >"$dir/bad.txt"
run "$dir/u4" "$dir/bad.txt" "$dir/end4.json"; code=$?
[[ $code -eq 2 ]] || fail "a bad script exited $code, not 2"
grep -q "^script:2: unknown command 'fly'$" "$log" || fail "the bad line was not reported"
[[ ! -e "$dir/end4.json" ]] || fail "a bad script ran"
echo "script runs: ok"
