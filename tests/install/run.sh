#!/usr/bin/env bash
# The installed game, started by name from PATH in an unrelated folder and
# with no --datadir, finds its data in <prefix>/share/meadowmash and reaches
# the main menu; with that folder gone it stops with an error instead.
set -u
prefix="$1"; scripts="$2"
dir=$(mktemp -d); log="$dir/run.log"
fail() { echo "FAIL: $*"; [[ -f "$log" ]] && cat "$log"; exit 1; }
trap '[[ -d "$prefix/share/meadowmash.away" ]] && mv "$prefix/share/meadowmash.away" "$prefix/share/meadowmash"; rm -rf "$dir"' EXIT
# A player who has played before, so the menu comes without the first-start dialogs.
player() {
    mkdir -p "$1"
    printf '\x01\x00\x01\x00\x03\x00Ann' >"$1/users.bin"
    printf '\x01\x00' >"$1/userLast.bin"
}
run() {  # run USERDIR STATE
    (cd "$dir" && PATH="$prefix/bin:$PATH" timeout 120 meadowmash --headless --seed 1 --userdir "$1" \
        --script "$scripts/start_to_menu.txt" --state-json "$2" >"$log" 2>&1)
}

player "$dir/user"
run "$dir/user" "$dir/end.json"; code=$?
[[ $code -eq 0 ]] || fail "the installed game exited $code"
grep -q '"screen": "menu"' "$dir/menu.json" || fail "the installed game did not reach the menu"
grep -q '"loadingComplete": true' "$dir/end.json" || fail "the installed game did not load its data"
[[ -f "$dir/user/hivesave.bin" ]] || fail "the player files were not written to --userdir"
[[ ! -e "$dir/properties" && ! -e "$prefix/share/meadowmash/users.bin" ]] || fail "player files went astray"

mv "$prefix/share/meadowmash" "$prefix/share/meadowmash.away"
rm -f "$dir/menu.json"
player "$dir/user2"
run "$dir/user2" "$dir/end2.json"; code=$?
mv "$prefix/share/meadowmash.away" "$prefix/share/meadowmash"
[[ $code -ne 0 ]] || fail "without its data folder the game still exited 0"
[[ ! -e "$dir/menu.json" ]] || fail "without its data folder the game still reached the menu"
echo "installed game: ok"
