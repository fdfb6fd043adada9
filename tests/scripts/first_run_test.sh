#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# start.sh's first run: the working folder gets the chart, the user gets a
# settings file that prints to PDF in the working folder's "stampe" (made),
# and is told so; a second run changes nothing. A program then prints
# there; the environment overrides the file; a wrong line stops the program
# at start with exit status 2 and the line's number.
# Usage: first_run_test.sh /path/to/first_run.sh /path/to/sintesi /path/to/GEN.ASC /path/to/gestiva_settings_template
set -u
first_run=$(realpath "$1")
sintesi=$(realpath "$2")
chart=$(realpath "$3")
template=$(realpath "$4")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME=$root/home
unset XDG_CONFIG_HOME GESTIVA_PRINTER GESTIVA_PRINTER_TIMEOUT
mkdir -p "$HOME"
work=$HOME/gestiva
conf=$HOME/.config/gestiva/gestiva.conf

said=$(bash "$first_run" "$work" "$chart" "$template") || fail "first run failed: $said"
[ -f "$work/GEN.ASC" ] || fail "no chart in the working folder"
[ -d "$work/stampe" ] || fail "no folder stampe"
grep -qxF "stampante = pdf:$work/stampe" "$conf" || fail "settings file: $(cat "$conf" 2>&1)"
# Every other key of the table is there as an example in a comment.
for key in attesa-stampante unita-a ritmo-scorrimento; do
  grep -q "^# $key = " "$conf" || fail "no example of $key: $(cat "$conf")"
done
grep -qF "$conf" <<<"$said" || fail "the first run did not name the settings file: '$said'"
grep -qF "$work/stampe" <<<"$said" || fail "the first run did not say where reports go: '$said'"

echo "# mine" >>"$conf"
said=$(bash "$first_run" "$work" "$chart" "$template") || fail "second run failed"
[ -z "$said" ] || fail "the second run said '$said'"
tail -n 1 "$conf" | grep -qxF "# mine" || fail "the second run rewrote the settings file"

# The year-end summary prints one job: it goes to a PDF in stampe.
cd "$work" || exit 1
printf '992\r ' | "$sintesi" >/dev/null 2>&1 || fail "sintesi failed with the settings file"
ls "$work"/stampe/stampa-*.pdf >/dev/null 2>&1 || fail "no PDF in stampe: $(ls -A "$work" "$work/stampe")"
[ -e "$work/LPT1.PRN" ] && fail "printed to LPT1.PRN despite the settings file"

# The environment over the file.
printf '992\r ' | GESTIVA_PRINTER="text:$work/stampa.txt" "$sintesi" >/dev/null 2>&1
grep -qF "Anno 992" "$work/stampa.txt" 2>/dev/null || fail "GESTIVA_PRINTER did not override the file"

# A wrong line: told with its number before anything starts, exit status 2.
echo "stampa = pdf:/tmp" >>"$conf"
lines=$(wc -l <"$conf")
err=$(printf '992\r ' | "$sintesi" 2>&1 >/dev/null); status=$?
[ $status -eq 2 ] || fail "a wrong line gave exit status $status"
grep -qF "$conf, riga $lines: \"stampa\" non e' un'impostazione" <<<"$err" || fail "message: '$err'"
echo "PASS"
