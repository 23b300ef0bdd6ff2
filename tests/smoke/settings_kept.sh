#!/usr/bin/env bash
# Each setting a player or the game keeps, set through the game's own
# controls in the real binary, then read back after a restart on the same
# user folder through the state of the run:
#   name     setting script (tests/script/settings)  state field   after restart
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$@"
rows=(
    "help    help_untick                 showHelp      false"
    "tip     tip_seen                    tipSeen       true"
    "music   ../options_music_to_zero    musicVolume   0"
    "effects options_sfx_to_zero         sfxVolume     0"
    "motion  ../options_reduce_motion    reduceMotion  true"
    "screen  options_windowed            windowed      true"
    "player  new_player                  player        Bo"
)
for row in "${rows[@]}"; do
    read -r name script field value <<<"$row"
    # A player with the help left on, as a new player has it, except for the
    # tip's run, whose board must stay clear of the help.
    mkdir -p "$dir/$name/u"
    printf '\x01\x00\x01\x00\x03\x00Ann' >"$dir/$name/u/users.bin"
    printf '\x01\x00' >"$dir/$name/u/userLast.bin"
    [[ $name == tip ]] && printf '\x00\x00\x00\x00\x01\x01\x01\x01\x01\x01\x01\x01\x01' >"$dir/$name/u/user1.bin"
    (cd "$dir/$name" && timeout 300 "$bin" --headless --seed 11 --datadir "$data" --userdir "$dir/$name/u" \
        --script "$scripts/settings/$script.txt" >"$log" 2>&1) || fail "$name: $script exited $?"
    printf '%s\n' "wait-for screen title 2000" "wait-for loadingComplete true 2000" "key Enter" \
        "wait-for screen menu 10" "wait 20" "expect $field $value" "quit" >"$dir/$name/check.txt"
    (cd "$dir/$name" && timeout 300 "$bin" --headless --seed 11 --datadir "$data" --userdir "$dir/$name/u" \
        --script "$dir/$name/check.txt" >"$log" 2>&1) || fail "$name: $field is not $value after a restart"
done
echo "settings kept: ok"
