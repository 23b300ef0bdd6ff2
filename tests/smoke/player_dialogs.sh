#!/usr/bin/env bash
# The player dialogs in the real game, driven by scripts on one user folder:
# a first start makes "Ab3-" and starts a Classic game, a second run makes
# "Kim" through the menu's link, and a restart finds Kim current.
set -u
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
for script in first_start second_player restart; do
    "$bin" --headless --seed 7 --userdir "$dir" --script "$here/player_dialogs/$script.txt" \
        || fail "$script exited $?"
done
