#!/usr/bin/env bash
# The options and high-score dialogs in the real game, driven by scripts: the
# music slider dragged to 0 holds after Done and after a restart; the high-score
# clear box's No keeps the table, its Yes clears only the table shown; Reduce
# Motion ticked with M holds after Done and after a restart.
set -u
bin="$1"; data="$2"; scripts="$3"
dir=$(mktemp -d); log="$dir/run.log"
fail() { echo "FAIL: $*"; [[ -f "$log" ]] && grep -v '^Read: \|^T\[' "$log" | tail -20; exit 1; }
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/u" "$dir/run"
printf '\x01\x00\x01\x00\x03\x00Ann' >"$dir/u/users.bin"
printf '\x01\x00' >"$dir/u/userLast.bin"
run() {
    (cd "$dir/run" && timeout 120 "$bin" --headless --seed 7 --datadir "$data" --userdir "$dir/u" \
        --script "$scripts/$1.txt" >"$log" 2>&1) || fail "$1 exited $?"
}
run options_music_to_zero
run options_music_kept
run high_scores_clear
run options_reduce_motion
run options_reduce_motion_kept
after_no="$dir/run/high_scores_after_no.json"; after_yes="$dir/run/high_scores_after_yes.json"
table() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))["highScores"][sys.argv[2]]))' "$1" "$2"; }
[[ "$(table "$after_no" 1)" == "$(table "$after_yes" 1)" ]] || fail "Yes on the Relaxed table changed the Classic one"
# A cleared table keeps its ten rows, all empty.
scored() { python3 -c 'import json,sys; print(sum(1 for r in json.loads(sys.argv[1]) if r[1] > 0))' "$1"; }
[[ "$(scored "$(table "$after_no" 2)")" -gt 0 ]] || fail "No cleared the Relaxed table"
[[ "$(scored "$(table "$after_yes" 2)")" -eq 0 ]] || fail "Yes left the Relaxed table: $(table "$after_yes" 2)"
echo "dialog kit: ok"
