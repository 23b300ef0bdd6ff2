#!/usr/bin/env bash
# The game binary's command line: help and version need no display, unknown
# options are refused, and a headless run starts, runs and quits cleanly.
set -u
bin="$1"
fail() { echo "FAIL: $*"; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --help) || fail "--help exited $?"
for opt in --headless --scale --test-screen; do
    grep -q -- "$opt" <<<"$out" || fail "--help does not list $opt"
done
out=$(env -u DISPLAY "$bin" --version) || fail "--version exited $?"
grep -q "^Meadow Mash " <<<"$out" || fail "--version printed '$out'"

err=$("$bin" --bogus 2>&1 >/dev/null); code=$?
[[ $code -eq 2 ]] || fail "unknown option exited $code"
[[ $(wc -l <<<"$err") -eq 1 && "$err" == *"--help"* ]] || fail "unknown option hint: '$err'"
"$bin" --frames 2>/dev/null; [[ $? -eq 2 ]] || fail "--frames without a number"
"$bin" --frames abc 2>/dev/null; [[ $? -eq 2 ]] || fail "--frames with a word"
# --scale takes a whole number from 1 to 8; anything else is a usage error
# with a one-line hint, refused before any window or file is touched.
for bad in "" 0 9 -1 abc 2x 1.5 " 2" 99999999999999999999; do
    args=(--scale); [[ -n "$bad" ]] && args+=("$bad")
    err=$(env -u DISPLAY "$bin" "${args[@]}" 2>&1 >/dev/null); code=$?
    [[ $code -eq 2 ]] || fail "--scale '$bad' exited $code"
    [[ $(wc -l <<<"$err") -eq 1 && "$err" == *"--scale"*"--help"* ]] || fail "--scale '$bad' hint: '$err'"
done

dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
err=$("$bin" --headless --frames 500 --seed 7 --userdir "$dir" name=value "quoted=a b" 2>&1) || fail "headless run exited $?: $err"
grep -q "^Update Count  = 500$" <<<"$err" || fail "expected 500 updates: $err"
grep -q '"InProgress"=dword:00000000' "$dir/settings.reg" || fail "settings not saved at exit"
if grep -q "FATAL ERROR" <<<"$err"; then fail "fatal error: $err"; fi

# The ends of the --scale range are accepted, as is the test screen.
for scale in 1 8; do
    err=$("$bin" --headless --frames 5 --scale $scale --test-screen --userdir "$dir" 2>&1) ||
        fail "--scale $scale exited $?: $err"
    grep -q "^Update Count  = 5$" <<<"$err" || fail "--scale $scale: expected 5 updates: $err"
done

# A relative --userdir is the caller's: the game works in its data folder,
# but the player files still land where the caller pointed.
(cd "$dir" && "$bin" --headless --frames 5 --seed 7 --userdir rel >/dev/null 2>&1) || fail "relative --userdir run failed"
[[ -f "$dir/rel/settings.reg" ]] || fail "a relative --userdir was not taken from the caller's folder"
echo "cli: ok"
