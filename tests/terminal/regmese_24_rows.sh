#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ledger on an 80 x 24 terminal: the title screen and a month entry
# show their rows; below 80 x 24 a key is not acted on; the unsaved-month
# question; TERM=vt100 leaves no padding marks on the screen.
# Usage: regmese_24_rows.sh /path/to/regmese /path/to/GEN.ASC
set -u
regmese=$1
socket="gestiva-rows24-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1
cp "$2" "$work/GEN.ASC" || fail "cannot copy the chart of accounts"

start_shell 24
type_line "$regmese"

# The title screen whole: the title on row 2, the menu down to the prompt.
wait_for "^ {27}G E S T I V A'$"
wait_for '^ {34}SCEGLI>'
screen | sed -n 2p | grep -qE "^ {27}G E S T I V A'$" || fail "title not on row 2"
screen | sed -n 21p | grep -qE '^ {26}0 -  ESCE$' || fail "menu item 0 not on row 21"
screen | sed -n 23p | grep -qE '^ {34}SCEGLI>' || fail "prompt not on row 23"

# A month entry: every field and the balance are seen as they are typed.
tm send-keys -t e2e 1
wait_for "^ {27}SOTTO-MENU' IMMISSIONI$"
tm send-keys -t e2e 1
wait_for 'Saldo a inizio mese =>'
type_line 1500
wait_for '^Data - - -  =>'
type_line 3
type_line 2
type_line Affitto
tm send-keys -t e2e -l -- -500
tm send-keys -t e2e Enter
wait_for '^>S a l d o  =>  1000 *$'
type_line ""
# The question of the month's end is on the last row, where the cursor is.
wait_for '^Devo salvare i dati nel file m\.\(S/N\)\?'
screen | tail -n 1 | grep -qE '^Devo salvare i dati nel file m\.\(S/N\)\?' ||
    fail "the question at the bottom is not shown"
tm send-keys -t e2e n
wait_for '^Devo fare i calcoli \(S/N\) \?'
tm send-keys -t e2e n
wait_for "^ {27}SOTTO-MENU' IMMISSIONI$"
tm send-keys -t e2e 0
wait_for "^ {27}G E S T I V A'$"
wait_for '^ {34}SCEGLI>'

# Too small: the message, and "0" typed meanwhile is not acted on.
tm resize-window -t e2e -x 80 -y 23
wait_for 'Allarga il terminale ad almeno 80 x 24'
tm send-keys -t e2e 0
tm resize-window -t e2e -x 80 -y 24
wait_for "^ {27}G E S T I V A'$"
wait_for '^ {34}SCEGLI>'
screen | grep -q "non e' salvato" && fail "a key typed below 80 x 24 was acted on"

# Ending with the month unsaved asks first; "S" ends.
tm send-keys -t e2e 0
wait_for "^Il mese in memoria non e' salvato: esco lo stesso \(S/N\) \?"
tm send-keys -t e2e S
wait_for '^PRONTO\$ *$'

# On a vt100 the terminal's delays are not printed as text.
type_line "clear; TERM=vt100 $regmese"
wait_for '^ {34}SCEGLI>'
tm send-keys -t e2e 0
wait_for '^PRONTO\$ *$'
screen | grep -qF '$<' && fail "padding marks printed on the vt100"

echo "PASS"
