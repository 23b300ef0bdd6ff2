#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal
# build, the AddressSanitizer + UndefinedBehaviorSanitizer build, and a short
# run of each fuzzer.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages

export ZEST_MSGBOX=stderr SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A failing suite does not stop the run: every suite runs, the closing line
# counts them all, and the exit status says whether anything failed.
status=0

echo "== build (RelWithDebInfo)"
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$ROOT/build" && ctest -j "$JOBS" --output-on-failure --timeout 600) | tee "$ROOT/build/ctest.out" || status=1

echo "== build (ASan + UBSan)"
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZEST_SANITIZE=ON \
    -DZEST_BUILD_BENCH=OFF -DZEST_BUILD_DATA=OFF -DZEST_DATA_SOURCE_DIR="$ROOT/build/data"
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest -j "$JOBS" --output-on-failure --timeout 900) | tee "$ROOT/build-asan/ctest.out" || status=1

echo "== fuzzers"
mkdir -p "$ROOT/build-fuzz"
FUZZ_SECONDS="${FUZZ_SECONDS:-8}" bash "$ROOT/scripts/fuzz.sh" | tee "$ROOT/build-fuzz/summary.out" || status=1

# One closing line for the whole run: every ctest test of both builds and every fuzzer.
total() { sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$1" | tail -1; }
read -r f1 n1 <<<"$(total "$ROOT/build/ctest.out")"
read -r f2 n2 <<<"$(total "$ROOT/build-asan/ctest.out")"
read -r p3 f3 <<<"$(sed -n 's/^fuzz: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$ROOT/build-fuzz/summary.out")"
echo "all: $(( n1 - f1 + n2 - f2 + p3 )) passed, $(( f1 + f2 + f3 )) failed"
(( f1 + f2 + f3 == 0 )) || status=1
exit "$status"
