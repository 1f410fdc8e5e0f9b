# Shared by the set-up, run and test scripts: each step prints one line and sends its whole
# output to one log under build/, whose path is printed when a step fails.
orvex_log_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build"
mkdir -p "$orvex_log_dir"
ORVEX_STEP_LOG="${ORVEX_STEP_LOG:-$orvex_log_dir/$(basename "$0" .sh).log}"
export ORVEX_STEP_LOG

# orvex_step "what it does…" command args...
orvex_step() {
    local title=$1
    shift
    echo "$title"
    echo "== $title" >> "$ORVEX_STEP_LOG"
    if ! "$@" >> "$ORVEX_STEP_LOG" 2>&1; then
        echo "failed: $title (the whole output is in $ORVEX_STEP_LOG)" >&2
        tail -n 20 "$ORVEX_STEP_LOG" >&2
        exit 1
    fi
}
