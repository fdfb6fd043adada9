#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the year-end summary `sintesi` as a whole process on a generated year
# of month files (20 accounts; 1,000, 10,000 and 100,000 operations a month),
# next to simply reading the twelve files (cat, and the minimal C++ reader
# read_month_files) and next to a per-account yearly balance of the same
# year, written as a journal, by `ledger` and `hledger`.
#
# Usage: bench/run_sintesi.sh [BUILD_DIR]      (default: build/ beside bench/)
# Settings: SIZES="1000 10000 100000" operations a month; RUNS=10 timed runs
# per command (after WARMUP=2); KEEP=1 keeps the generated folder.
# Uses hyperfine when it is there; otherwise times RUNS runs itself and
# takes the median. Installs hyperfine, ledger and hledger with apt-get when
# they are missing and the script runs as root.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
sizes=${SIZES:-"1000 10000 100000"}
runs=${RUNS:-10}
warmup=${WARMUP:-2}
year=991

source "$here/bench_lib.sh"

ensure_tools hyperfine ledger hledger
build_targets "$build" sintesi gen_month_files read_month_files

bin=$build/bin
work=$(mktemp -d /tmp/gestiva-bench.XXXXXX)
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
printf '%s\r%s' "$year" x >"$work/keys"   # the year, then any key for the printer

echo "machine: $(nproc) cores, $(uname -srm); load average at start: $(cut -d" " -f1-3 /proc/loadavg)"
echo "median wall time of $runs runs, in milliseconds"
table_head="| operations a month | file bytes | sintesi | cat | minimal read | ledger | hledger | sintesi / cat | sintesi / minimal read |"
rows=()
for size in $sizes; do
    dir=$work/$size
    mkdir -p "$dir"
    "$bin/gen_month_files" "$dir" "$size" "$year"
    files=$(cd "$dir" && echo CA${year}M*.CCA)
    bytes=$(cd "$dir" && cat $files | wc -c)

    # One checked run first: the report must be there, whole.
    (cd "$dir" && rm -f out.prn && GESTIVA_PRINTER=out.prn "$bin/sintesi" <"$work/keys" >/dev/null)
    grep -q "Totale % ENTRATE" "$dir/out.prn" || { echo "sintesi printed no report for size $size" >&2; exit 1; }

    cd "$dir"
    t_sintesi=$(median_ms "rm -f out.prn" "GESTIVA_PRINTER=out.prn $bin/sintesi <$work/keys")
    t_cat=$(median_ms "" "cat $files >/dev/null")
    t_read=$(median_ms "" "$bin/read_month_files $files")
    t_ledger=$(have ledger && median_ms "" "ledger -f year.journal balance" || echo "-")
    t_hledger=$(have hledger && median_ms "" "hledger -f year.journal balance" || echo "-")
    cd "$work"
    rows+=("| $size | $bytes | $t_sintesi | $t_cat | $t_read | $t_ledger | $t_hledger | $(ratio "$t_sintesi" "$t_cat") | $(ratio "$t_sintesi" "$t_read") |")
done

echo
echo "$table_head"
echo "|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "load average at the end: $(cut -d" " -f1-3 /proc/loadavg)"
