#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal
# build, the AddressSanitizer + UndefinedBehaviorSanitizer build, and a short
# run of each fuzzer.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages

export ZEST_MSGBOX=stderr SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== build (RelWithDebInfo)"
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$ROOT/build" && ctest -j "$JOBS" --output-on-failure --timeout 600)

echo "== build (ASan + UBSan)"
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZEST_SANITIZE=ON \
    -DZEST_BUILD_BENCH=OFF -DZEST_BUILD_DATA=OFF -DZEST_DATA_SOURCE_DIR="$ROOT/build/data"
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest -j "$JOBS" --output-on-failure --timeout 900)

echo "== fuzzers"
FUZZ_SECONDS="${FUZZ_SECONDS:-8}" bash "$ROOT/scripts/fuzz.sh"
