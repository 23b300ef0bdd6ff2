#!/usr/bin/env bash
# The game binary's command line: help and version need no display, unknown
# options are refused, and a headless run starts, runs and quits cleanly.
set -u
bin="$1"
fail() { echo "FAIL: $*"; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --help) || fail "--help exited $?"
grep -q -- "--headless" <<<"$out" || fail "--help does not list the options"
out=$(env -u DISPLAY "$bin" --version) || fail "--version exited $?"
grep -q "^Meadow Mash " <<<"$out" || fail "--version printed '$out'"

err=$("$bin" --bogus 2>&1 >/dev/null); code=$?
[[ $code -eq 2 ]] || fail "unknown option exited $code"
[[ $(wc -l <<<"$err") -eq 1 && "$err" == *"--help"* ]] || fail "unknown option hint: '$err'"
"$bin" --frames 2>/dev/null; [[ $? -eq 2 ]] || fail "--frames without a number"
"$bin" --frames abc 2>/dev/null; [[ $? -eq 2 ]] || fail "--frames with a word"

dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
err=$("$bin" --headless --frames 500 --seed 7 --userdir "$dir" name=value "quoted=a b" 2>&1) || fail "headless run exited $?: $err"
grep -q "^Update Count  = 500$" <<<"$err" || fail "expected 500 updates: $err"
grep -q '"InProgress"=dword:00000000' "$dir/settings.reg" || fail "settings not saved at exit"
if grep -q "FATAL ERROR" <<<"$err"; then fail "fatal error: $err"; fi
echo "cli: ok"
