#!/bin/bash
# The bank program on a real terminal: its main screen and menu, and Ctrl-C
# ending it at once with the terminal given back and exit code 130.
# Usage: banca_tmux.sh /path/to/banca
set -u
banca=$1
socket="gestiva-banca-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh"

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

# The break while the menu waits for its key.
tm send-keys -t e2e C-c
expect_shell_back 130

echo "PASS"
