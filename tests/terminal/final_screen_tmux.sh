#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Programs that end with a result or a message on the screen leave it on
# the terminal: the finder's "NX = " answer and the ledger's notice about
# an empty chart must still be readable at the shell prompt that follows.
# On a terminal without an alternate screen (the Linux console) a program
# that clears its screen as it ends leaves no stale frame under the prompt.
# Usage: final_screen_tmux.sh /path/to/trovaop /path/to/regmese
set -u
trovaop=$1
regmese=$2
socket="gestiva-qa-final-$$"
work=$(mktemp -d)
. "$(dirname "$0")/../support/tmux_pane.sh"

# A month file written with two account rows and an opening balance of 1500.
{
    printf ' 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r 0 \r\n'
    printf ' 100 \r 0 \r 100 \r 0 \r\n'
    printf ' 0 \r 50 \r 0 \r 100 \r\n'
    printf ' 1500 \r\n'
    printf ' 3 \r 1 \rStipendio\r 100 \r 1600 \r\n'
} >"$work/CA992M03.CCA"
mkdir -p "$work/empty" && : >"$work/empty/GEN.ASC"
mkdir -p "$work/chart" && printf ' 300 \r\n 2 \r\n 0 \r\nE\r\nStipendio\r\nU\r\nAffitto\r\n' >"$work/chart/GEN.ASC"

tm new-session -d -s e2e -x 80 -y 25 -c "$work" \
    "env -i PATH=/usr/bin:/bin HOME=$work TERM=xterm-256color PS1='PRONTO\$ ' bash --norc --noprofile -i" ||
    fail "tmux session did not start"
wait_for '^PRONTO\$'

type_line "clear; $trovaop"
wait_for '^Mese \(numero\) =>'
type_line 3
wait_for '^Anno \(3 cfr\)  =>'
type_line 992
wait_for '^Saldo iniziale =>'
type_line 1500
wait_for '^PRONTO\$ *$'
screen | grep -qxF 'Sto cercando CA992M03.CCA... Trovato.' || fail "the search line is gone"
screen | grep -qxF 'NX =  2' || fail "the finder's answer is gone"

type_line "clear; cd empty; $regmese"
wait_for "Il file e' danneggiato"
wait_for '^PRONTO\$ *$'
screen | grep -qxF "         Il file e' danneggiato" || fail "the notice about the empty chart is gone"

type_line "clear; cd $work/chart; TERM=linux $regmese"
wait_for "G E S T I V A'"
tm send-keys -t e2e 0
wait_for '^PRONTO\$ *$'
[ "$(screen | head -1)" = 'PRONTO$' ] || fail "the prompt is not at the top of a cleared screen"
screen | grep -q "G E S T I V A'" && fail "the ledger's title screen stayed under the prompt"

echo "PASS"
