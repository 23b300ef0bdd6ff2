#!/usr/bin/env bash
# The real binary on SDL's dummy drivers: a second copy wakes the first and
# exits 0; SIGTERM ends the first gracefully, with "InProgress"=0 stored.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fail() { echo "FAIL: $*"; [[ -f "${log:-}" ]] && cat "$log"; exit 1; }
dir=$(mktemp -d); log="$dir/first.log"
trap '[[ -n "${pid:-}" ]] && kill -9 $pid 2>/dev/null; rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr

"$bin" --userdir "$dir" >"$log" 2>&1 &
pid=$!
wait_started "$dir/settings.reg" || fail "first copy did not start"

timeout 20 "$bin" --userdir "$dir" >"$dir/second.log" 2>&1; code=$?
[[ $code -eq 0 ]] || fail "second copy exited $code"
for _ in $(seq 1 100); do grep -q "Woken by a second copy" "$log" && break; sleep 0.05; done
grep -q "Woken by a second copy" "$log" || fail "first copy was not woken"

kill -TERM $pid
wait $pid; code=$?; pid=
[[ $code -eq 0 ]] || fail "SIGTERM exit code $code"
grep -q '"InProgress"=dword:00000000' "$dir/settings.reg" || fail "InProgress=0 not stored"
if grep -q "FATAL ERROR" "$log"; then fail "fatal error"; fi
echo "instance and signals: ok"
