# Shared by the smoke tests (sourced).

# wait_started REG: waits up to ten seconds for a run to mark itself in
# progress in the settings file REG; fails when it never does.
wait_started() {
    for _ in $(seq 1 200); do
        grep -q '"InProgress"=dword:00000001' "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# seeded_runs BIN DATA SCRIPTS: the set-up of the scripted-run tests: $bin,
# $data, $scripts, a scratch $dir removed at exit, the game's $log, and fail.
seeded_runs() {
    # The data folder resolved: a build may borrow another's through a link,
    # and a copy made of links must point into the real files.
    bin="$1"; data=$(realpath "$2"); scripts="$3"
    dir=$(mktemp -d); log="$dir/run.log"
    trap 'rm -rf "$dir"' EXIT
}
fail() { echo "FAIL: $*"; [[ -f "${log:-}" ]] && grep -v '^Read: \|^T\[' "$log" | tail -20; exit 1; }

# make_ann DIR: a user folder holding the player "Ann", who has played
# before and turned the help at the start of a game off.
make_ann() {
    mkdir -p "$1"
    printf '\x01\x00\x01\x00\x03\x00Ann' >"$1/users.bin"
    printf '\x01\x00' >"$1/userLast.bin"
    printf '\x00\x00\x00\x00\x01\x01\x01\x01\x01\x01\x01\x01\x01' >"$1/user1.bin"
}

# run_as_ann NAME SCRIPT [DATA]: plays tests/script/SCRIPT.txt headless with
# seed 11 in $dir/NAME, with a fresh user folder holding the player "Ann".
run_as_ann() {
    local d="${3:-$data}"
    make_ann "$dir/$1/u"
    (cd "$dir/$1" && timeout 300 "$bin" --headless --seed 11 --datadir "$d" --userdir "$dir/$1/u" \
        --script "$scripts/$2.txt" >"$log" 2>&1) || fail "$2 exited $?"
}

# level_data DEST AWK: a copy of $data made of links in DEST whose level file
# is rewritten by the awk program AWK (n counts the [Level_...] sections, so
# `n == 2 && /^time=/ { $0 = "time=2\r" }` makes level 2 last two seconds).
level_data() {
    cp -rs "$data" "$1" && [[ ! -L "$1" ]] || fail "cannot copy the data"
    local ini="$1/HiveData/ini/HiveClassic.ini"
    awk "/^\[Level_/ { n++ } $2 1" "$(readlink -f "$ini")" >"$ini.new" && rm "$ini" && mv "$ini.new" "$ini" ||
        fail "cannot rewrite the levels"
}
