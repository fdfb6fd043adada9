#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the ledger's annual summary (`regmese`, annual sub-menu, "STAMPA
# RIASSUNTO ANNUALE") as a whole process over ranges of full month files,
# up to ten years of them, to show that its time grows in proportion to the
# number of operations read. Keys piped on standard input: "3" (annual
# sub-menu), "2" (annual summary), "s" (print, so that there are no key
# pauses), the first year, month 1, the last year, month 12; the program
# ends when its keys run out at the sub-menu. The printer goes to a file.
#
# Usage: bench/run_annual.sh [BUILD_DIR]      (default: build/ beside bench/)
# Settings: SERIES="years:operations-a-month ..." (default below); RUNS=5
# timed runs per size (after WARMUP=1); KEEP=1 keeps the generated folders.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
series=${SERIES:-"1:10000 2:10000 5:10000 10:1000 10:3000 10:10000 10:30000"}
runs=${RUNS:-5}
warmup=${WARMUP:-1}
first=990

source "$here/bench_lib.sh"

ensure_tools hyperfine
build_targets "$build" regmese gen_month_files

bin=$build/bin
work=$(mktemp -d /tmp/gestiva-annual.XXXXXX)
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

echo "machine: $(nproc) cores, $(uname -srm); load average at start: $(cut -d" " -f1-3 /proc/loadavg)"
echo "median wall time of $runs runs"
rows=()
for size in $series; do
    years=${size%%:*}
    ops=${size##*:}
    last=$((first + years - 1))
    dir=$work/$size
    mkdir -p "$dir"
    "$bin/gen_month_files" --no-journal "$dir" "$ops" "$first" "$years"
    printf '32s%s\r1\r%s\r12\r' "$first" "$last" >"$dir/keys"
    bytes=$(cat "$dir"/CA*.CCA | wc -c)
    read_ops=$((years * 12 * ops))

    # One checked run first: a year line per year, and the whole report.
    (cd "$dir" && rm -f out.prn && GESTIVA_PRINTER=out.prn "$bin/regmese" <keys >/dev/null)
    [ "$(grep -c '^Anno 1' "$dir/out.prn")" = "$years" ] && grep -q "Totale % ENTRATE" "$dir/out.prn" ||
        { echo "regmese printed no whole summary for $size" >&2; exit 1; }

    cd "$dir"
    t=$(median_ms "rm -f out.prn" "GESTIVA_PRINTER=out.prn $bin/regmese <keys")
    cd "$work"
    per=$(awk -v t="$t" -v n="$read_ops" 'BEGIN { printf "%.1f", t * 1e6 / n }')
    rows+=("| $years | $ops | $read_ops | $bytes | $t | $per |")
    rm -rf "$dir"
done

echo
echo "| years | operations a month | operations read | file bytes | regmese ms | ns per operation |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "load average at the end: $(cut -d" " -f1-3 /proc/loadavg)"
