#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SINTESI started in a folder without GEN.ASC: its final report names the
# missing file, where the default chart is installed and how to copy it.
# Usage: missing_chart.sh /path/to/sintesi
set -u
# The program is run from an installed layout of its own in a short
# folder (bin/ beside share/gestiva/), so that the chart it
# names, and the rows its report takes, do not depend on where the build lies.
work=$(mktemp -d /tmp/gc.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/share/gestiva" "$work/cwd"
cp "$1" "$work/bin/sintesi"
cp "$(dirname "$0")/../../data/GEN.ASC" "$work/share/gestiva/GEN.ASC"
cd "$work/cwd" || exit 1
out=$("$work/bin/sintesi" </dev/null 2>/dev/null); status=$?
failed=0
fail() { echo "FAIL: $*"; echo "$out"; failed=1; }
[ $status -eq 1 ] || fail "exit status $status, not 1"
grep -qx 'Errore n\. 53' <<<"$out" || fail "no 'Errore n. 53'"
grep -A1 -x 'Errore n\. 53' <<<"$out" | grep -qx 'file non trovato' || fail "no words under the failure"
grep -A2 -x 'Errore n\. 53' <<<"$out" | grep -qx 'File: GEN.ASC' || fail "no 'File: GEN.ASC' under the failure"
chart=$(sed -n "s/^Il piano dei conti di partenza e' in //p" <<<"$out")
[ "$chart" = "$work/share/gestiva/GEN.ASC" ] || fail "not the chart beside the program named ('$chart')"
grep -qxF "Per copiarlo qui: cp $chart ." <<<"$out" || fail "no copy command"
[ $failed -eq 0 ] && echo "PASS"
exit $failed
