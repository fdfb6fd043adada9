# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-terminal tests: a private tmux server with one 80 x 25
# pane named "e2e", and helpers that read the pane and wait for a screen
# state. Source it after setting `socket` and `work` (a temporary folder,
# removed on exit).
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

tm() { LANG=C.UTF-8 tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

screen() { tm capture-pane -p -t e2e; }
fail() {
    echo "FAIL: $*"
    echo "--- pane:"
    screen
    exit 1
}
# Polls the pane until a line matches the extended regular expression, for
# at most 10 seconds.
wait_for() {
    local deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        screen | grep -qE -- "$1" && return 0
        sleep 0.05
    done
    fail "no line matching '$1' on the screen"
}
type_line() { tm send-keys -t e2e -l "$1"; tm send-keys -t e2e Enter; }
