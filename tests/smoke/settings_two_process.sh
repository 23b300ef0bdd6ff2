#!/usr/bin/env bash
# Crash detection across runs: a run killed with SIGKILL leaves "InProgress"
# at 1, and the next run sees that the last shutdown was not graceful.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d); trap 'rm -rf "$dir"; [[ -n "${pid:-}" ]] && kill -9 $pid 2>/dev/null' EXIT
reg="$dir/settings.reg"

# First run on an empty folder: marks the run in progress at start.
ZEST_PLATFORM=null "$bin" --userdir "$dir" --frames 0 >/dev/null 2>&1 &
pid=$!
wait_started "$reg" || fail "InProgress=1 not written at start"
grep -q '"LaunchedBefore"=dword:00000001' "$reg" || fail "LaunchedBefore not written at start"
kill -9 $pid; wait $pid 2>/dev/null; pid=

grep -q '"InProgress"=dword:00000001' "$reg" || fail "a killed run must leave InProgress=1"

# The next run sees the crash and, exiting normally, writes every value.
out=$("$bin" --headless --userdir "$dir" --frames 50 2>&1) || fail "second run exited $?"
grep -q "Last Shutdown Was Graceful: 0" <<<"$out" || fail "crash not detected: $out"
for v in MusicVolume SfxVolume Muted ScreenMode PreferredX PreferredY CustomCursors WaitForVSync; do
    grep -q "\"$v\"=dword:" "$reg" || fail "$v not written"
done
grep -q '"InProgress"=dword:00000000' "$reg" || fail "InProgress=0 not written at exit"

out=$("$bin" --headless --userdir "$dir" --frames 5 2>&1) || fail "third run exited $?"
grep -q "Last Shutdown Was Graceful: 1" <<<"$out" || fail "clean exit not seen: $out"
echo "settings: ok"
