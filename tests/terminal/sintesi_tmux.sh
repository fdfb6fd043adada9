#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The year-end summary on a real terminal: the year asked, the search of the
# twelve month files of a year that has only March, and the search still on
# the terminal after the program ends and the shell is back.
# Usage: sintesi_tmux.sh /path/to/sintesi /path/to/regmese /path/to/GEN.ASC
set -u
sintesi=$1
socket="gestiva-sintesi-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1
cp "$3" "$work/GEN.ASC" || fail "cannot copy the chart of accounts"
make_march_992 "$2"

start_shell
type_line "$sintesi"
wait_for '^Anno \(3 cifre\) >'
type_line 992
wait_for '^Accendi la stampante e premi un tasto'
tm send-keys -t e2e Enter
expect_shell_back 0
screen | grep -qxF 'Cerco il file CA992M03.CCA... Trovato ed utilizzato.' || fail "March not found"
for month in 01 02 04 05 06 07 08 09 10 11 12; do
    screen | grep -qxF "Cerco il file CA992M$month.CCA... non torvato." || fail "month $month not reported missing"
done
[ -s "$work/LPT1.PRN" ] || fail "nothing sent to the printer"

echo "PASS"
