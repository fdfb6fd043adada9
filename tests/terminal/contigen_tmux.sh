#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The chart editor on a real terminal: its menu, the bells of a wrong menu
# key leaving the menu whole, the error screen's F1 typing "!" to try the
# failing step again, and the shell given back sane after "4".
# Usage: contigen_tmux.sh /path/to/contigen /path/to/GEN.ASC
set -u
contigen=$1
chart=$2
socket="gestiva-contigen-e2e-$$"
work=$(mktemp -d)
. "$(dirname "$0")/program_shell.sh" || exit 1

menu_shown() {
    wait_for '^       SCEGLI > *$'
    screen | sed -n 1p | grep -qx 'Procedura GENERAZIONE FILE AUTOCARICATO' || fail "no title on row 1"
    screen | sed -n 2p | grep -qxE -- '-{54}' || fail "no rule on row 2"
    screen | sed -n 6p | grep -qx "            M E N U '" || fail "no M E N U ' on row 6"
    screen | sed -n 9p | grep -qx '     1 - Generazione file autocaricato' || fail "menu line 1 not on row 9"
    screen | sed -n 15p | grep -qx '     4 - E S C O' || fail "menu line 4 not on row 15"
}

start_shell
type_line "$contigen"
menu_shown
[ "$(tm display -p -t e2e '#{window_bell_flag}')" = 0 ] || fail "a bell before any wrong key"

# A wrong key: the bells reach the terminal, and the menu is drawn again
# with nothing left of the message.
tm send-keys -t e2e 7
deadline=$((SECONDS + 10))
until [ "$(tm display -p -t e2e '#{window_bell_flag}')" = 1 ]; do
    ((SECONDS < deadline)) || fail "no bell after a wrong menu key"
    sleep 0.05
done
menu_shown
screen | grep -q 'Errore di immissione' && fail "the entry-error message stayed on the menu"

# The update without a chart: the error screen; F1 after the chart is put
# in place reads it and asks its first limit.
tm send-keys -t e2e 2
wait_for '^Errore n\. 53  alla linea n\.'
wait_for '^Immetti \[F1\] ripete  \[F2\] a menu.  \[F3\] stop$'
cp "$chart" "$work/GEN.ASC" || fail "cannot copy the chart of accounts"
tm send-keys -t e2e F1
# The retried step goes on after the ">" of the error screen.
wait_for '^>Max operazioni per mese  300  >$'
# Both limits kept, both lists stopped at once, not done again.
tm send-keys -t e2e Enter Enter
wait_for '^Nome \( 1\) Stipendio'
type_line STOP
wait_for '^Nome \( 1\) Affitto o mutuo'
type_line STOP
wait_for '^Vuoi rifarla \(S/N\) \?'
tm send-keys -t e2e n
menu_shown

tm send-keys -t e2e 4
expect_shell_back 0

echo "PASS"
