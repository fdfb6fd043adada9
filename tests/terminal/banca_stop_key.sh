#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The STOP key on a real terminal: Ctrl-S holds the bank statement while it
# scrolls; the next key resumes it and is not taken as input. Leaving with
# the account not saved asks first.
# Usage: banca_stop_key.sh /path/to/banca
set -u
banca=$1
socket="gestiva-stop-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1

start_shell
type_line "$banca"
wait_for '^>$'

# The worked example: opening balance "A" 1000 on 1/1, a debit of 400
# valued 1/7, rate 5.
tm send-keys -t e2e 3
wait_for '^Operazioni massime \?'
type_line 10
wait_for '^PREMI UN TASTO$'
tm send-keys -t e2e k
wait_for '^A/D \? *$|\? *$'
type_line A
type_line 1000
wait_for '^DATA  OPERAZIONI'
type_line 2/7
type_line prelievo
type_line d
type_line 400
type_line 1,7
type_line ""
wait_for "Vuoi terminare l.immissione"
tm send-keys -t e2e S
wait_for '^Tasso'
type_line 5
type_line ""
wait_for '^PREMI UN TASTO$'
tm send-keys -t e2e k
wait_for '^>$'

# The statement on the screen with partial totals; Ctrl-S comes with the
# last answer, so it is there when the rows begin to scroll.
tm send-keys -t e2e 5
wait_for '^Ritenuta fiscale'
type_line ""
wait_for '^Stampo \(S/N\) \?'
tm send-keys -t e2e N
wait_for '^Totali parziali \(S/N\) \?'
tm send-keys -t e2e S C-s
wait_for '^ *N U M E R I|D A R E'
screen | grep -q '^PREMI UN TASTO' && fail "the statement was not held"
# "q" resumes; the statement runs to its "PREMI UN TASTO".
tm send-keys -t e2e q
wait_for '^PREMI UN TASTO$'
screen | grep -q '^Finito!$' && fail "the resuming key was taken as input"
tm send-keys -t e2e k
wait_for '^Finito!$'
tm send-keys -t e2e k
wait_for '^>$'

# Not saved: "9" asks; "N" keeps it, then "9" and "S" leave.
tm send-keys -t e2e 9
wait_for "^Il conto in memoria non e' salvato: esco lo stesso \(S/N\) \?"
tm send-keys -t e2e N
wait_for "^C'è qualcosa in memoria\.$"
wait_for '^>$'
tm send-keys -t e2e 9
wait_for "^Il conto in memoria non e' salvato"
tm send-keys -t e2e S
expect_shell_back 0

echo "PASS"
