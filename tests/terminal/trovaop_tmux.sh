#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The month-file finder on a real terminal: a refused month brings the
# prompt back on its own row, and the result stays on the terminal after
# the program ends.
# Usage: trovaop_tmux.sh /path/to/trovaop /path/to/regmese /path/to/GEN.ASC
set -u
trovaop=$1
socket="gestiva-trovaop-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1
cp "$3" "$work/GEN.ASC" || fail "cannot copy the chart of accounts"
make_march_992 "$2"

start_shell
type_line "$trovaop"
wait_for '^Mese \(numero\) =>$'
row=$(($(tm display -p -t e2e '#{cursor_y}') + 1))
# 13 is refused: character 30 takes the cursor back up, and the prompt is
# printed again on its own row.
type_line 13
type_line 3
wait_for '^Anno \(3 cfr\)  =>$'
[ "$(screen | grep -c '^Mese (numero) =>')" = 1 ] || fail "the month prompt was printed on a new row"
screen | sed -n "$((row + 1))p" | grep -q '^Anno (3 cfr)  =>' || fail "the year not asked right below the month"
type_line 992
wait_for '^Saldo iniziale =>$'
type_line 1500
expect_shell_back 0
screen | grep -qxF 'Sto cercando CA992M03.CCA... Trovato.' || fail "the month file was not searched"
# The chart has 20 accounts: group 20 is the opening record.
screen | grep -qxE 'NX =  20 *' || fail "no NX =  20 left on the terminal"

echo "PASS"
