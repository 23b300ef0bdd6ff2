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
