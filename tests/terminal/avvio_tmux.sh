#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the launcher from a shell in an 80 x 25 tmux pane and presses F1:
# the ledger's title screen; leaving the ledger with "0" brings the
# launcher's menu back, and so does Ctrl-C in it. F4 runs the year-end summary, whose last screen is
# held for a key before the menu returns; F6 gives the shell back, which
# then runs commands as usual (the terminal was handed back cleanly).
# Usage: avvio_tmux.sh /path/to/avvio /path/to/regmese /path/to/sintesi /path/to/GEN.ASC
set -u
avvio=$1
regmese=$2
sintesi=$3
chart=$4
socket="gestiva-launcher-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/../support/tmux_pane.sh"

# The programs side by side in a folder of their own (the launcher looks for
# the others beside itself); the chart of accounts in the working folder.
mkdir -p "$work/bin" "$work/data" || exit 1
cp "$avvio" "$regmese" "$sintesi" "$work/bin/" || fail "cannot copy the programs"
cp "$chart" "$work/data/GEN.ASC" || fail "cannot copy the chart of accounts"
cd "$work/data" || exit 1

tm new-session -d -s e2e -x 80 -y 25 -c "$work/data" \
    "env -i PATH=/usr/bin:/bin HOME=$work HISTFILE=/dev/null TERM=xterm-256color PS1='PRONTO\$ ' bash --norc --noprofile -i" ||
    fail "tmux session did not start"
wait_for '^PRONTO\$'

type_line "$work/bin/avvio"
# The 40-column screens show every character in a double-width cell.
wait_for 'P R E M I   U N   T A S T O'
tm send-keys -t e2e Enter
wait_for 'S C E G L I >'
screen | grep -qF '< F 1 >   P R I N C I P A L E' || fail "no F1 line in the menu"

tm send-keys -t e2e F1
wait_for "G E S T I V A'"
wait_for 'Max operaz\. per mese'

# "0" leaves the ledger; the launcher's menu is back, in 40 columns.
tm send-keys -t e2e 0
wait_for 'S C E G L I >'
screen | grep -qF '< F 6 >   E S C E' || fail "the menu came back without its lines"
screen | grep -q 'PRONTO' && fail "the shell showed through the menu"

# Ctrl-C ends the ledger, not the launcher, which waits for it.
tm send-keys -t e2e F1
wait_for 'Max operaz\. per mese'
tm send-keys -t e2e C-c
wait_for 'S C E G L I >'

# The summary prints and ends; its last screen waits for a key.
tm send-keys -t e2e F4
wait_for '^Anno \(3 cifre\) >'
type_line 992
wait_for 'Accendi la stampante e premi un tasto'
tm send-keys -t e2e x
wait_for 'PREMI UN TASTO PER PROSEGUIRE'
screen | grep -qF 'CA992M12.CCA' || fail "the summary's screen was not held"
tm send-keys -t e2e x
wait_for 'S C E G L I >'

# F6 leaves the suite: the shell is back and runs what is typed.
tm send-keys -t e2e F6
wait_for '^PRONTO\$ *$'
type_line 'echo "fine=$((6 * 7))"'
wait_for '^fine=42$'
screen | grep -qE 'S C E G L I|M E N U' && fail "the launcher's menu is still on the screen"
screen | grep -qF 'CA992M' && fail "the summary's screen was left at the shell"

echo "PASS"
