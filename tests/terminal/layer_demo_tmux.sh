#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the layer demo inside a shell in an 80 x 25 tmux pane and checks what
# only a real terminal shows: the rendered characters and colours, a
# function key, a window too small and back, the 40-column mode, and the
# terminal given back after Ctrl-C.
# Usage: layer_demo_tmux.sh /path/to/layer_demo
set -u
demo=$1
socket="gestiva-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/../support/tmux_pane.sh"

cd "$work" || exit 1
tm new-session -d -s e2e -x 80 -y 25 \
    "env -i PATH=/usr/bin:/bin HOME=$work TERM=xterm-256color PS1='PRONTO\$ ' bash --norc --noprofile -i" ||
    fail "tmux session did not start"
wait_for '^PRONTO\$'

type_line "$demo"
wait_for '^ PROVA DEL LIVELLO MACCHINA$'

# Code page 437 characters reach the terminal as their Unicode glyphs; the
# key-label line is on the bottom row.
screen | sed -n 2p | grep -qF "C'è qualcosa: ─── █▒ ╔═╗" || fail "code page 437 text not shown as expected"
screen | sed -n 25p | grep -qF "1F1-OK  2F2-OK" || fail "no key-label line on row 25"
# The title is yellow (bright 3) on brown (3).
tm capture-pane -e -p -t e2e | head -1 | grep -qF $'\e[93m\e[43m PROVA' || fail "title not yellow on brown"

# F1 types the text it was given.
tm send-keys -t e2e F1
wait_for '^F1-OK$'
tm send-keys -t e2e Enter

# A key typed during a busy pause is kept for the next key wait.
tm send-keys -t e2e '*' z
wait_for '^PAUSA FINITA$'
wait_for '^z$'

# Too small a window gets the message; back to 80 x 25 the screen returns.
tm resize-window -t e2e -x 60 -y 20
wait_for 'Allarga il terminale ad almeno 80 x 24'
tm resize-window -t e2e -x 80 -y 25
wait_for '^ PROVA DEL LIVELLO MACCHINA$'
wait_for '^F1-OK$'

# 40 columns: every cell twice as wide, lines running on through both halves.
tm send-keys -t e2e '@'
wait_for '^  P R O V A   D E L   L I V E L L O'
screen | sed -n 2p | grep -qF "C ' è   q u a l c o s a :   ──────  ██▒▒  ╔═══╗" || fail "40-column cells not doubled"
tm send-keys -t e2e '@'
wait_for '^ PROVA DEL LIVELLO MACCHINA$'

# Ctrl-C ends the program; the shell gets back a terminal in line mode.
tm send-keys -t e2e C-c
wait_for '^PRONTO\$ *$'
type_line 'echo "uscita=$?"; stty -a | tr ";" "\n" | tr " " "\n" | grep -xE -- "-?(icanon|echo)" | tr "\n" " "; echo'
wait_for '^uscita=130$'
wait_for '^icanon echo *$'

echo "PASS"
