#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bank program on a real terminal: its main screen and menu, F4 on its
# error screen typing its word, and Ctrl-C ending it at once with the
# terminal given back and exit code 130.
# Usage: banca_tmux.sh /path/to/banca
set -u
banca=$1
socket="gestiva-banca-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1

start_shell
type_line "$banca"
wait_for '^>$'
screen | sed -n 1p | grep -qxF 'C O N T O   C O R R E N T E' || fail "no title on row 1"
screen | sed -n 3p | grep -qxF 'Interessi calcolati con il metodo DIRETTO (forma SCALARE)' ||
    fail "no method line on row 3"
screen | grep -qE '^Bytes left .*    Operazioni massime :  0 *$' || fail "no memory line"
screen | grep -qxE ' {22}M E N U `' || fail "no M E N U \` line"
screen | grep -qxF ' 1 - CARICA         4 - CORREGGE             9 - ESCE' || fail "no menu line 1"
screen | grep -qxF ' 2 - SALVA          5 - STAMPA/VISUALIZZA' || fail "no menu line 2"
screen | grep -qxF ' 3 - IMMETTE        8 - AZZERA' || fail "no menu line 3"

# A load of a file that is not there: the error screen, where F4 types its
# word and Enter, and the main screen comes back.
tm send-keys -t e2e 1
wait_for '^Anno \?'
tm send-keys -t e2e Enter
wait_for '^N\. C/C \(1-999\) \?'
type_line 7
wait_for '^>$'
tm send-keys -t e2e Enter
wait_for '^Archivio non trovato$'
wait_for "^Push: \[F1\] REPEAT  \[F2\] CONT   \[F3\] STOP  \[F4\] MENU'  \[F5\] RESET$"
tm send-keys -t e2e F4
wait_for '^C O N T O   C O R R E N T E$'
wait_for '^>$'

# The break while the menu waits for its key.
tm send-keys -t e2e C-c
expect_shell_back 130

echo "PASS"
