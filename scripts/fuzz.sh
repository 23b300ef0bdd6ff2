#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each one for
# FUZZ_SECONDS seconds (default 60). Usage: fuzz.sh [target-name-substring]
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
# Only the fuzz targets and what they link are built.
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEST_BUILD_FUZZ=ON -DZEST_BUILD_TESTS=OFF -DZEST_BUILD_BENCH=OFF -DZEST_BUILD_DATA=OFF >/dev/null
cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target fuzzers
status=0
passed=0
failed=0
for f in "$ROOT"/build-fuzz/fuzz/fuzz_*; do
    [[ -f "$f" && -x "$f" ]] || continue
    [[ -n "${1:-}" && "$(basename "$f")" != *"$1"* ]] && continue
    name="$(basename "$f")"
    corpus="$ROOT/build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds=()
    [[ -d "$ROOT/fuzz/seeds/$name" ]] && seeds=("$ROOT/fuzz/seeds/$name")
    echo "fuzz: $name for ${FUZZ_SECONDS}s"
    if ! "$f" -max_total_time="$FUZZ_SECONDS" -print_final_stats=0 "$corpus" "${seeds[@]}" \
            >"$ROOT/build-fuzz/$name.log" 2>&1; then
        echo "fuzz: $name FAILED"; tail -50 "$ROOT/build-fuzz/$name.log"; status=1
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
