# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the programs' real-terminal tests: a shell in the tmux pane of
# tests/support/tmux_pane.sh, started in the test's folder, and the check
# that the shell got back a terminal in line mode with echo.
# Source it after setting `socket` and `work`; the folder is "$work".
. "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_pane.sh" || { echo "FAIL: no tmux pane helper"; exit 1; }

# The shell in a pane of 80 columns and `$1` rows (25 when not given).
start_shell() {
    tm new-session -d -s e2e -x 80 -y "${1:-25}" -c "$work" \
        "env -i PATH=/usr/bin:/bin HOME=$work HISTFILE= TERM=xterm-256color PS1='PRONTO\$ ' bash --norc --noprofile -i" ||
        fail "tmux session did not start"
    wait_for '^PRONTO\$'
}

# The program has ended: the prompt is on the last line written, the exit
# code is `$1`, and the terminal is in line mode with echo again.
expect_shell_back() {
    wait_for '^PRONTO\$ *$'
    type_line 'echo "uscita=$?"; stty -a | tr ";" "\n" | tr " " "\n" | grep -xE -- "-?(icanon|echo)" | tr "\n" " "; echo'
    wait_for "^uscita=$1\$"
    wait_for '^icanon echo *$'
}

# The month file "CA992M03.CCA" in "$work", made by the ledger `$1` with its
# keys piped in: a new month with opening balance 1500 and one expense of
# 500 on account 2, saved as month 3 of year 992 without computing it.
make_march_992() {
    (cd "$work" && printf '111500\r3\r2\rAffitto\r-500\r\rs3\r992\r\rn00' | "$1" >/dev/null) ||
        fail "the ledger could not write the month file"
    [ -s "$work/CA992M03.CCA" ] || fail "no month file CA992M03.CCA"
}
