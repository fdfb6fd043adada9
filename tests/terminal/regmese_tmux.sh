#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ledger on a real terminal: the title screen's colours and box lines as
# the terminal renders them, a sub-menu and back, and the shell given back
# in line mode after "0".
# Usage: regmese_tmux.sh /path/to/regmese /path/to/GEN.ASC
set -u
regmese=$1
socket="gestiva-regmese-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1
cp "$2" "$work/GEN.ASC" || fail "cannot copy the chart of accounts"

start_shell
type_line "$regmese"
wait_for "^ {27}G E S T I V A'$"
wait_for '^ {34}SCEGLI>'
# Yellow (bright 3) on magenta (5).
tm capture-pane -e -p -t e2e | sed -n 2p | grep -qF $'\e[93m\e[45mG E S T I V A\'' ||
    fail "title not yellow on magenta"
# The box around the chart's first limit, in code page 437 line characters.
line22=──────────────────────
screen | sed -n 8p | grep -qxE " {24}┌${line22}┬────┐ *" || fail "box top not drawn in box lines"
screen | sed -n 9p | grep -qxE " {24}│Max operaz\. per mese  │ 300│ *" || fail "box middle not as expected"
screen | sed -n 10p | grep -qxE " {24}└${line22}┴────┘ *" || fail "box bottom not drawn in box lines"

tm send-keys -t e2e 1
wait_for "^ {27}SOTTO-MENU' IMMISSIONI$"
wait_for '^ {17}0 -  TORNA AL MENU. PRINCIPALE$'
tm send-keys -t e2e 0
wait_for "^ {27}G E S T I V A'$"
wait_for '^ {26}0 -  ESCE$'

tm send-keys -t e2e 0
expect_shell_back 0
screen | grep -qF "G E S T I V A'" && fail "the title screen stayed after the end"

echo "PASS"
