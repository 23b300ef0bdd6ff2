#!/usr/bin/env bash
# Damaged data and user folders, one case a row: the game either stops with
# its fatal box and exit 1 (data it cannot go on without) or goes on into a
# game; it never crashes or hangs, and the player's list of players survives
# damage to the other files.
set -u
bin=$(realpath "$1"); data=$(realpath "$2"); scripts=$(realpath "$3")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# case NAME EXPECT SETUP: EXPECT is "fatal" (exit 1 with the fatal box) or
# "plays" (exit 0 in a game). SETUP runs in the case's folder, which holds
# data/ (a copy of the data made of links: replace a file, never edit one)
# and u/ (the player "Ann").
case_() {
    local name="$1" expect="$2" setup="$3" d="$dir/$1"
    mkdir -p "$d/u"
    cp -rs "$data" "$d/data" && [[ ! -L "$d/data" ]] || { echo "FAIL $name: cannot copy the data"; failed=1; return; }
    printf '\x01\x00\x01\x00\x03\x00Ann' >"$d/u/users.bin"
    printf '\x01\x00' >"$d/u/userLast.bin"
    (cd "$d" && eval "$setup") || { echo "FAIL $name: its set-up failed"; failed=1; return; }
    local users_before
    users_before=$(od -An -tx1 "$d/u/users.bin" 2>/dev/null)
    (cd "$d" && timeout 120 "$bin" --headless --seed 1 --datadir "$d/data" --userdir "$d/u" \
        --script "$scripts/damaged_play.txt" >"$d/log" 2>&1)
    local code=$? ok=1
    if [[ $code -ge 124 ]] || grep -q "Sanitizer\|runtime error" "$d/log"; then
        ok=0
    elif [[ $expect == fatal ]]; then
        [[ $code -eq 1 ]] && grep -q "FATAL ERROR" "$d/log" || ok=0
    else
        [[ $code -eq 0 ]] && grep -q '"screen": "game"' "$d/end.json" 2>/dev/null || ok=0
        # Damage elsewhere never costs the list of players.
        if [[ $name != users_* && "$(od -An -tx1 "$d/u/users.bin")" != "$users_before" ]]; then ok=0; fi
    fi
    if ((ok)); then
        echo "ok   $name ($expect, exit $code)"
    else
        echo "FAIL $name: expected $expect, exit $code"
        grep -v '^Read: \|^T\[' "$d/log" | tail -8
        failed=1
    fi
}
# junk N: N bytes of the same nonsense every run.
junk() { yes $'\xff\x01Zq#\x00' | head -c "$1"; }
# Replaces data file $1 (a link into the real data) with the output of the
# command that follows, given the real file on its standard input.
replace() { local f="$1" real; shift; real=$(readlink -f "$f"); rm "$f"; "$@" <"$real" >"$f"; }

case_ missing_picture fatal 'rm data/images/tiles/tile-6-bee.png'
case_ missing_sound fatal 'rm data/sounds/level-start.*'
case_ damaged_manifest fatal 'replace data/properties/resources.xml head -c 3000'
case_ missing_song plays 'rm data/music/gameMusic*.ogg'
case_ missing_strings plays 'rm data/stringsData.txt'
case_ hostile_levels plays 'replace data/HiveData/ini/HiveClassic.ini sed "s/^numCols=.*/numCols=99999/; s/^numRows=.*/numRows=-3/; s/^time=.*/time=nan/; s/^goal=.*/goal=-5/; s/^pHive0=.*/pHive0=-100/"'
case_ damaged_app_ini plays 'replace data/app.ini head -c 40'
case_ garbage_settings plays 'junk 500 >u/settings.reg'
case_ garbage_high_scores plays 'junk 37 >u/highscores.dat'
case_ short_game_counter plays 'junk 3 >u/hivesave.bin'
case_ garbage_player_files plays 'junk 9 >u/user1.bin; junk 50 >u/user1.sav'
case_ users_truncated plays 'head -c 3 u/users.bin >u/x && mv u/x u/users.bin'
exit $failed
