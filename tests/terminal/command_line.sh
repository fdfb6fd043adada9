#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every program's command line: --help tells in Italian what it does, its
# files and the settings; --version its version; any other argument is
# refused with a message and exit status 2, before the terminal is touched.
# Usage: command_line.sh /path/to/program...
set -u
failed=0
fail() { echo "FAIL: $*"; failed=1; }
for program in "$@"; do
    name=$(basename "$program")
    out=$("$program" --help </dev/null 2>/dev/null); status=$?
    [ $status -eq 0 ] || fail "$name --help: exit status $status"
    for wanted in "Uso: $name" "File:" "gestiva/gestiva.conf" "stampante" "GESTIVA_PRINTER" "GESTIVA_DRIVE_A" "TERM"; do
        grep -qF -- "$wanted" <<<"$out" || fail "$name --help does not say '$wanted'"
    done
    out=$("$program" --version </dev/null 2>/dev/null); status=$?
    [ $status -eq 0 ] || fail "$name --version: exit status $status"
    grep -qE "versione [0-9]" <<<"$out" || fail "$name --version: '$out'"
    for args in "--aiuto" "-x" "GEN.ASC" "--help --version"; do
        # shellcheck disable=SC2086
        err=$("$program" $args </dev/null 2>&1 >/dev/null); status=$?
        out=$("$program" $args </dev/null 2>/dev/null)
        [ $status -eq 2 ] || fail "$name $args: exit status $status, not 2"
        [ -z "$out" ] || fail "$name $args wrote to standard output: '$out'"
        grep -qE "argomento non previsto|troppi argomenti" <<<"$err" || fail "$name $args: message '$err'"
    done
done
[ $failed -eq 0 ] && echo "PASS"
exit $failed
