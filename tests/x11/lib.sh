# Shared by the X11 tests (sourced after `set -u`).

# x11_start SERVER_ARGS SCRIPT BIN TOOL...: runs SCRIPT --inside BIN on a
# private Xvfb started with SERVER_ARGS (no window manager); exits 77
# (skipped) when xvfb-run, xauth or one of the TOOLs is missing.
x11_start() {
    local args="$1" script="$2" bin="$3" tool
    shift 3
    for tool in xvfb-run xauth "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    exec xvfb-run -a -s "$args -nolisten tcp" bash "$script" --inside "$bin"
}

# fail MESSAGE: names the step ($step, when set), shows the end of the game's
# stderr ($log), keeps the artefacts ($dir), kills the game ($pid) and ends
# the test.
fail() {
    echo "FAIL${step:+ [$step]}: $*" >&2
    [[ -f "${log:-}" ]] && { echo "--- game stderr ($log):" >&2; tail -n 40 "$log" >&2; }
    echo "artefacts kept in ${dir:-?}" >&2
    [[ -n "${pid:-}" ]] && kill -9 "$pid" 2>/dev/null
    exit 1
}
trap '[[ -n "${pid:-}" ]] && kill -9 "$pid" 2>/dev/null' EXIT

# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or the
# seconds run out (then once more, for its status).
poll() {
    local seconds="$1"; shift
    local tries=$((seconds * 10))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}
