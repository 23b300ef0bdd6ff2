#!/usr/bin/env bash
# Damaged data and user folders, one case a row: the game either stops with
# its fatal box and exit 1 (data it cannot go on without) or goes on into a
# game (or, with no player it can read or make, to its menu); it never
# crashes or hangs, the player's list of players survives damage to the other
# files, and the files a case names come out byte for byte as they were.
#
# Unreadable files need a user that permissions bind: run as root, those
# cases run as "nobody" through setpriv (skipped, saying so, without it),
# with the game, its data and the scripts copied into the test's own folder,
# since nobody may not be able to enter the checkout or the build. A full disk
# is a 64 KB tmpfs filled up, which needs root (skipped, saying so,
# otherwise).
set -u
bin=$(realpath "$1"); data=$(realpath "$2"); scripts=$(realpath "$3")
dir=$(mktemp -d)
mounted=()
cleanup() {
    for m in "${mounted[@]}"; do umount "$m" 2>/dev/null; done
    rm -rf "$dir"
}
trap cleanup EXIT
failed=0

# What "nobody" runs and reads: copies in $dir/shared, made on first use.
shared_with_nobody() {
    [[ -d "$dir/shared" ]] && return
    mkdir -p "$dir/shared/scripts" && cp "$bin" "$dir/shared/meadowmash" && cp -rL "$data" "$dir/shared/data" &&
        cp "$scripts"/damaged_*.txt "$dir/shared/scripts/" && chmod -R a+rX "$dir/shared" && chmod 755 "$dir"
}

# case_ NAME EXPECT SETUP [KEEP] [HOW]: EXPECT is "fatal" (exit 1 with the
# fatal box), "plays" (exit 0 in a game) or "starts" (exit 0 at the menu,
# tests/script/damaged_start.txt). SETUP runs in the case's folder, which
# holds data/ (a copy of the data made of links: replace a file, never edit
# one) and u/ (the player "Ann"). KEEP names files of u/ that must come out
# as SETUP left them ("*": all of them). HOW is "unprivileged" (the game runs
# as a user file permissions bind) or "full-disk" (u/ is a 64 KB tmpfs).
case_() {
    local name="$1" expect="$2" setup="$3" keep="${4:-}" how="${5:-}" d="$dir/$1"
    local as=() game="$bin" from="$data" read="$scripts"
    mkdir -p "$d/u"
    if [[ $how == unprivileged && $EUID -eq 0 ]]; then
        command -v setpriv >/dev/null || { echo "SKIP $name: running as root, and no setpriv to run as nobody"; return; }
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        shared_with_nobody || { echo "FAIL $name: cannot copy what nobody must read"; failed=1; return; }
        game="$dir/shared/meadowmash" from="$dir/shared/data" read="$dir/shared/scripts"
    elif [[ $how == full-disk ]]; then
        [[ $EUID -eq 0 ]] || { echo "SKIP $name: a full disk needs a tmpfs, which only root can mount"; return; }
        mount -t tmpfs -o size=64k meadowmash-full "$d/u" 2>/dev/null ||
            { echo "SKIP $name: cannot mount a tmpfs here"; return; }
        mounted+=("$d/u")
    fi
    cp -rs "$from" "$d/data" && [[ ! -L "$d/data" ]] || { echo "FAIL $name: cannot copy the data"; failed=1; return; }
    printf '\x01\x00\x01\x00\x03\x00Ann' >"$d/u/users.bin"
    printf '\x01\x00' >"$d/u/userLast.bin"
    (cd "$d" && eval "$setup") || { echo "FAIL $name: its set-up failed"; failed=1; return; }
    local users_before kept_before="" kept=()
    users_before=$(od -An -tx1 "$d/u/users.bin" 2>/dev/null)
    [[ -n $keep ]] && kept=($(cd "$d/u" && ls -d $keep)) && kept_before=$(cd "$d/u" && md5sum "${kept[@]}" 2>&1)
    ((${#as[@]})) && chown -R 65534:65534 "$d"
    local script=damaged_play
    [[ $expect == starts ]] && script=damaged_start
    (cd "$d" && timeout 120 "${as[@]}" "$game" --headless --seed 1 --datadir "$d/data" --userdir "$d/u" \
        --script "$read/$script.txt" >"$d/log" 2>&1)
    local code=$? ok=1
    if [[ $code -ge 124 ]] || grep -q "Sanitizer\|runtime error" "$d/log"; then
        ok=0
    elif [[ $expect == fatal ]]; then
        [[ $code -eq 1 ]] && grep -q "FATAL ERROR" "$d/log" || ok=0
    else
        local screen=game
        [[ $expect == starts ]] && screen=menu
        [[ $code -eq 0 ]] && grep -q "\"screen\": \"$screen\"" "$d/end.json" 2>/dev/null || ok=0
        # Damage elsewhere never costs the list of players.
        if [[ $name != users_* && "$(od -An -tx1 "$d/u/users.bin" 2>/dev/null)" != "$users_before" ]]; then ok=0; fi
    fi
    if [[ -n $keep && "$(cd "$d/u" && md5sum "${kept[@]}" 2>&1)" != "$kept_before" ]]; then
        echo "     $name changed what it had to keep:"
        (cd "$d/u" && echo "$kept_before" | md5sum -c - 2>&1 | grep -v ': OK$')
        ok=0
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

# A user folder a game has been played in: a Classic game stored, every
# player file there (Ann turned the help off long ago, and the high scores
# were written when an earlier game made the table).
played="$dir/played"
mkdir -p "$played/u"
printf '\x01\x00\x01\x00\x03\x00Ann' >"$played/u/users.bin"
printf '\x01\x00' >"$played/u/userLast.bin"
printf '\x00\x00\x00\x00\x01\x01\x01\x01\x01\x01\x01\x01\x01' >"$played/u/user1.bin"
cp "$(dirname "$0")/../game/players/golden/highscores-default.dat" "$played/u/highscores.dat"
(cd "$played" && timeout 120 "$bin" --headless --seed 1 --datadir "$data" --userdir "$played/u" \
    --script "$scripts/damaged_play.txt" >"$played/log" 2>&1) || { echo "FAIL: the game to damage was not played"; exit 1; }
played() { cp "$played"/u/*.bin "$played"/u/*.sav "$played"/u/*.dat "$played"/u/*.reg u/; }
# Fills the disk u/ is on.
fill() { dd if=/dev/zero of=u/filler bs=1k 2>/dev/null; sync; true; }

case_ unreadable_player_files plays 'played; chmod 000 u/user1.bin u/highscores.dat u/hivesave.bin u/settings.reg' \
    'user1.bin highscores.dat hivesave.bin settings.reg' unprivileged
# The stored game cannot be offered: Classic starts anew.
case_ unreadable_saved_games plays 'played; chmod 000 u/user1.sav' 'users.bin user1.bin highscores.dat' unprivileged
case_ users_unreadable starts 'played; chmod 000 u/users.bin' 'users.bin user1.bin user1.sav highscores.dat' unprivileged
case_ full_disk plays 'played; fill' '*' full-disk
case_ full_disk_first_start starts 'rm u/users.bin u/userLast.bin; fill' '*' full-disk
exit $failed
