#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The rows that scrolled away, read again: a statement of 200 movements
# scrolls past the screen; at its closing key pause Shift-PgUp pages back
# to its first rows, with the marker line, Shift-PgDn pages forward, and
# any other key brings the live screen back and is taken as usual.
# Usage: banca_scrollback.sh /path/to/banca
set -u
banca=$1
socket="gestiva-scrollback-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1

# Account 1 of 2026: the opening balance and 200 credits of 10.
python3 - "$work/C0012026.ASC" <<'EOF' || fail "cannot write the bank file"
import sys
def numbers(values):
    out = ''
    for i, v in enumerate(values):
        t = ' ' + str(v)
        if i < len(values) - 1:
            t = t.ljust((len(t) // 14 + 1) * 14)
        out += t
    return out + ' '
n = 200
lines = ['09:30:00,03-15-2026', numbers([n + 10, 0, 0, 0, 0, 0, n + 2, 0, 30]),
         '1/1,Ns.resid. CRED/DEB,A,A', numbers([1000, 1000, 1, 1, 365]), numbers([365000])]
balance = 1000
for i in range(1, n + 1):
    day, month = 1 + (i - 1) % 28, 1 + (i - 1) // 28
    balance += 10
    lines += [f'{day}/{month},movimento {i},A,A', numbers([10, balance, day, month, 365]), numbers([3650])]
lines += ['31/12,BILANCIO NUMERI,,A', numbers([0, balance, 0, 0, 0]),
          '31/12,Interessi,A,', numbers([0, 0, 0, 0, 0]), numbers([0]),
          '31/12,Ns.resid. CRED/DEB,A,', numbers([balance, 0, 0, 0, 0]), numbers([0])]
open(sys.argv[1], 'w', newline='').write('\r\n'.join(lines) + '\r\n')
EOF

start_shell
type_line "$banca"
wait_for '^>$'
tm send-keys -t e2e 1
# The account's year typed, never today's: the file is of 2026.
wait_for '^Anno \?'
type_line 2026
wait_for '^N\. C/C \(1-999\) \?'
type_line 1
wait_for '^>$'
tm send-keys -t e2e Enter
wait_for '^Tasso'
tm send-keys -t e2e Enter
tm send-keys -t e2e Enter
wait_for '^PREMI UN TASTO$'
tm send-keys -t e2e k
wait_for 'M E N U'
wait_for '^>$'

# The statement's own screen first: a key typed while the menu still
# listens after its choice would take the choice back.
tm send-keys -t e2e 5
wait_for 'V  I  S  U  A  L  I  Z  Z  A'
wait_for '^Ritenuta fiscale'
tm send-keys -t e2e Enter
wait_for '^Stampo \(S/N\) \?'
tm send-keys -t e2e N
wait_for '^Totali parziali \(S/N\) \?'
tm send-keys -t e2e N
wait_for '^PREMI UN TASTO$'
screen | grep -q 'movimento 1 ' && fail "the first movements are still on the live screen"

# Ten pages back is past the top: the first page, the statement's heading
# (below what the load left); the next page its first movements.
for _ in 1 2 3 4 5 6 7 8 9 10; do tm send-keys -t e2e S-PPage; done
wait_for 'RIGHE SCORSE 1-24 DI'
screen | grep -q '^DATA  OPERAZIONI' || fail "the first page does not show the statement's heading"
screen | grep -q '^PREMI UN TASTO$' && fail "the live screen shows through the first page"
tm send-keys -t e2e S-NPage
wait_for 'RIGHE SCORSE 25-48 DI'
screen | grep -q '^1/1   Ns.resid' || fail "the second page does not show the opening row"
screen | grep -q '^2/1   movimento 2 ' || fail "the second page does not show the first movements"

# Another key: the live screen again, and the key ends the key pause.
tm send-keys -t e2e x
wait_for '^Finito!$'
screen | grep -q 'RIGHE SCORSE' && fail "the marker line stayed"
tm send-keys -t e2e k
wait_for '^>$'
tm send-keys -t e2e 9
expect_shell_back 0

echo "PASS"
