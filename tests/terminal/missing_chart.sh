#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SINTESI started in a folder without GEN.ASC: its final report names the
# missing file, where the default chart is installed and how to copy it.
# Usage: missing_chart.sh /path/to/sintesi
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
out=$("$1" </dev/null 2>/dev/null); status=$?
failed=0
fail() { echo "FAIL: $*"; echo "$out"; failed=1; }
[ $status -eq 1 ] || fail "exit status $status, not 1"
grep -qx 'Errore n\. 53' <<<"$out" || fail "no 'Errore n. 53'"
grep -A1 -x 'Errore n\. 53' <<<"$out" | grep -qx 'File: GEN.ASC' || fail "no 'File: GEN.ASC' under the failure"
chart=$(sed -n "s/^Il piano dei conti di partenza e' in //p" <<<"$out")
[ -n "$chart" ] && [ -f "$chart" ] || fail "no installed chart named ('$chart')"
grep -qxF "Per copiarlo qui: cp $chart ." <<<"$out" || fail "no copy command"
[ $failed -eq 0 ] && echo "PASS"
exit $failed
