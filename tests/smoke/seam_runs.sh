#!/usr/bin/env bash
# Where the game screen, its dialogs and the application meet, played in the
# real binary (headless, seeded, Ann's user folder):
#   - the last life lost ends the game whatever the player does next: left
#     through the pause menu while the tiles fall off, nothing is stored, the
#     high-score entry has the score the level began with, and the next
#     Classic game is a new one with five lives;
#   - the level summary keeps what it says while it fades out;
#   - the game-over dialog plays the end song alone, and a new game started
#     while it fades out over the menu is a game like any other;
#   - Relaxed's summary counts the seconds the level took, past its hidden
#     timer's end; its last level ends the game and starts nothing beneath;
#   - a pause during the end of a level adds nothing to its seconds;
#   - a missing title picture leaves a title text in the dialogs' ink.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seeded_runs "$@"
# json FILE FIELD [INDEX]: a field of a state file, as JSON text.
json() {
    python3 -c 'import json,sys; v=json.load(open(sys.argv[1]))[sys.argv[2]]
print(json.dumps(v[int(sys.argv[3])] if len(sys.argv) > 3 else v))' "$@"
}
run() {  # run NAME SCRIPT [DATA]
    make_ann "$dir/$1/u"
    (cd "$dir/$1" && timeout 300 "$bin" --headless --seed 11 --datadir "${3:-$data}" --userdir "$dir/$1/u" \
        --script "$scripts/seam/$2.txt" >"$log" 2>&1) || fail "$1: $2 exited $?"
}
# Level 1 a long clock, level 2 two seconds, no hints.
level_data "$dir/short" 'n == 1 && /^time=/ { $0 = "time=3600\r" }
    n == 2 && /^time=/ { $0 = "time=2\r" } /^hintTime=/ { $0 = "hintTime=3600\r" }'

run loss last_life_left "$dir/short"
s="$dir/loss"
[[ "$(json "$s/summary_fading.json" topDialog)" == 40015 ]] || fail "the summary was gone at once"
[[ "$(json "$s/summary.json" topDialogText)" == "$(json "$s/summary_fading.json" topDialogText)" ]] ||
    fail "the summary changed as it faded: $(json "$s/summary_fading.json" topDialogText)"
[[ "$(json "$s/summary_fading.json" topDialogText 1)" == '"Level #1 completed in'* ]] || fail "no seconds line"
start=$(json "$s/summary.json" score)
[[ $start -gt 500 ]] || fail "level 1 scored too little to enter the table: $start"
python3 - "$s/left.json" "$start" <<'PY' || fail "the lost game is not in the table with its level-start score"
import json, sys
s = json.load(open(sys.argv[1]))
assert ["Ann", int(sys.argv[2]), 1] in s["highScores"]["1"], s["highScores"]["1"]
PY
(cd "$s" && timeout 300 "$bin" --headless --seed 11 --datadir "$dir/short" --userdir "$s/u" \
    --script "$scripts/seam/new_game_after_loss.txt" >"$log" 2>&1) || fail "the game after the loss exited $?"

run over game_over_new_game "$dir/short"
[[ "$(json "$dir/over/new_game.json" screen)" == '"game"' && "$(json "$dir/over/new_game.json" lives)" == 5 ]] ||
    fail "the new game is not a new game"

# Relaxed: level 1 lasts two seconds on its hidden timer; the only level.
level_data "$dir/relaxed" 'n == 1 && /^time=/ { $0 = "time=2\r" }'
printf '[main]\r\nmaxLevels=1\r\n' >"$dir/relaxed/app.ini.new" && rm "$dir/relaxed/app.ini" &&
    mv "$dir/relaxed/app.ini.new" "$dir/relaxed/app.ini" || fail "cannot write app.ini"
run relaxed relaxed_level "$dir/relaxed"
line=$(json "$dir/relaxed/summary.json" topDialogText 1)
seconds=$(sed -n 's/^"Level #1 completed in \([0-9]*\) seconds\?!"$/\1/p' <<<"$line")
[[ -n "$seconds" && $seconds -gt 2 ]] || fail "Relaxed took the hidden timer's seconds: $line"
python3 - "$dir/relaxed/after.json" <<'PY' || fail "the last Relaxed level started again under its game over"
import json, sys
s = json.load(open(sys.argv[1]))
assert s["topDialog"] == 40013 and s["level"] == 1, (s["topDialog"], s["level"])
assert all(k == -1 for row in s["board"] for k in row), s["board"]
PY

run plain classic_level
run paused classic_level_paused_at_end
[[ "$(json "$dir/plain/summary.json" topDialogText 1)" == "$(json "$dir/paused/summary.json" topDialogText 1)" ]] ||
    fail "a pause at the level's end counted: $(json "$dir/plain/summary.json" topDialogText 1) then" \
        "$(json "$dir/paused/summary.json" topDialogText 1)"

# The try-again title picture gone: its text, in the dialogs' dark ink.
level_data "$dir/untitled" 'n == 1 && /^time=/ { $0 = "time=3600\r" }
    n == 2 && /^time=/ { $0 = "time=2\r" } /^hintTime=/ { $0 = "hintTime=3600\r" }'
rm "$dir/untitled/images/mdw/MDW_pop-up_title_try-again".* || fail "no title picture to remove"
run untitled missing_title "$dir/untitled"
# The title's band of the dialog centred on the screen: dark brown there.
dark=$(convert "$dir/untitled/try_again.png" -crop 500x50+150+100 +repage -fx '(r<0.45&&g<0.3&&b<0.2)?1:0' \
    -format '%[fx:mean*w*h]' info:) || fail "cannot read the picture"
[[ ${dark%.*} -gt 100 ]] || fail "no title text in the dialogs' ink ($dark dark pixels)"
echo "seam runs: ok"
