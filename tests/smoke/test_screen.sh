#!/usr/bin/env bash
# The window test screen on SDL's dummy drivers: a run that ends by itself
# draws frames, and a run ended with SIGTERM exits 0 having stored
# "InProgress"=0, with nothing fatal said on the way.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
dir=$(mktemp -d); log="$dir/run.log"
fail() { echo "FAIL: $*"; [[ -f "$log" ]] && cat "$log"; exit 1; }
trap '[[ -n "${pid:-}" ]] && kill -9 $pid 2>/dev/null; rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr
reg="$dir/settings.reg"
# Windowed, as a player who has been here before.
printf '[Larkfield\\MeadowMash]\n"ScreenMode"=dword:00000000\n"LaunchedBefore"=dword:00000001\n' >"$reg"

count() { sed -n "s/^$1 *= \([0-9]*\)\$/\1/p" "$log" | tail -1; }
no_fatal() { if grep -Eq "FATAL ERROR|runtime error|AddressSanitizer" "$log"; then fail "fatal error on stderr"; fi; }

timeout 60 "$bin" --test-screen --scale 1 --frames 60 --userdir "$dir" >"$log" 2>&1; code=$?
[[ $code -eq 0 ]] || fail "run with --frames 60 exited $code"
[[ "$(count 'Update Count')" == 60 ]] || fail "expected 60 updates"
[[ "$(count 'Draw Count')" -ge 1 ]] 2>/dev/null || fail "nothing was drawn"
grep -q '"InProgress"=dword:00000000' "$reg" || fail "InProgress=0 not stored after --frames"
no_fatal

"$bin" --test-screen --scale 1 --userdir "$dir" >"$log" 2>&1 &
pid=$!
wait_started "$reg" || fail "the test screen did not start"
kill -TERM $pid
wait $pid; code=$?; pid=
[[ $code -eq 0 ]] || fail "SIGTERM exit code $code"
grep -q '"InProgress"=dword:00000000' "$reg" || fail "InProgress=0 not stored after SIGTERM"
[[ -n "$(count 'Update Count')" ]] || fail "the loop did not report its end"
no_fatal
echo "test screen: ok"
