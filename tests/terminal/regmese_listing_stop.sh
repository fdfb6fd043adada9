#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The STOP key during the long month listing, which pauses after every
# operation: Ctrl-S, pressed as the listing starts, holds it (the screen
# stays at the first operations); the next key resumes it and is not taken
# as input, so the listing runs to its closing key pause, and one key then
# goes back to the entry sub-menu.
# Usage: regmese_listing_stop.sh /path/to/regmese /path/to/GEN.ASC
set -u
regmese=$1
chart=$2
socket="gestiva-listing-stop-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1

# March 992: six expenses on account 2, written by the ledger itself.
cp "$chart" "$work/GEN.ASC" || fail "cannot copy the chart of accounts"
keys='111500\r'
for i in 1 2 3 4 5 6; do keys="$keys$i\\r2\\rspesa $i\\r-$i\\r"; done
(cd "$work" && printf "$keys\\rs3\\r992\\r\\rn00" | "$regmese" >/dev/null) || fail "the ledger could not write the month"
[ -s "$work/CA992M03.CCA" ] || fail "no month file"

start_shell
type_line "$regmese"
wait_for '^ {34}SCEGLI>'
# Entry sub-menu, load March 992 from the current drive, then the listing.
tm send-keys -t e2e 1
wait_for "SOTTO-MENU' IMMISSIONI"
tm send-keys -t e2e 6
tm send-keys -t e2e Enter
type_line 3
type_line 992
wait_for "SOTTO-MENU' IMMISSIONI"
tm send-keys -t e2e 4
wait_for '^Giorno part'
tm send-keys -t e2e Enter Enter
wait_for 'Forma breve'
tm send-keys -t e2e n n C-s
wait_for '^Operazione n\.  0'
# Each operation is followed by half a second's pause: unheld, the
# listing would be at its third operation by now.
sleep 1.2
screen | grep -q '^Operazione n\.  2' && fail "the listing was not held"
screen | grep -q 'PREMI UN TASTO' && fail "the listing ran to its end"
tm send-keys -t e2e q
wait_for 'PREMI UN TASTO PER PROSEGUIRE'
screen | grep -q '^Note => spesa 6' || fail "the listing did not run to its last operation"
tm send-keys -t e2e k
wait_for "SOTTO-MENU' IMMISSIONI"
tm send-keys -t e2e 0
wait_for '^ {34}SCEGLI>'
tm send-keys -t e2e 0
expect_shell_back 0

echo "PASS"
