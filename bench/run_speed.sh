#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The year-reading figures side by side, in one run: for a year of 12 month
# files of 1,000, 10,000, 100,000, 300,000 and 1,000,000 operations a month
# (20 + 20 accounts),
#   - sintesi / cat of the twelve files, on every core the machine gives;
#   - the same pinned to two cores (taskset -c 0,1; cat pinned alike);
#   - sintesi pinned to one core / the careful single-threaded reader
#     sum_month_files pinned to the same core, and / the floor yardstick
#     floor_month_files (the totals of both are checked equal to those
#     sintesi prints, first);
#   - the peak memory of sintesi (largest resident set of all its runs);
#   - the ledger's annual summary over the same year / sintesi;
#   - esporta csv and esporta journal to standard output / cat, with their
#     peak memory;
# the ledger's start with a chart of 1,000,000 operations a month (the
# time to its title screen, as a whole process ended when its keys run out),
# and last the start-up figures of bench/run_startup.sh.
#
# Every figure is the median of ROUNDS interleaved rounds (each command once
# a round, so that a busy spell of the shared machine falls on all alike),
# timed by bench/time_runs (wall time of the whole process, peak memory
# from wait4). The machine's load average is printed before and after, and
# beside every size's figures (the one-minute average as its runs ended).
# Last comes the summary in the shape of the targets' table.
#
# Each size is measured on files just written and, when AGED names a folder
# holding one (AGED/<size>/, written there by gen_month_files ten minutes
# or more before), on the same bytes written earlier: a file just written
# is still in the page cache as it was written, and cat alone runs about
# twice as fast on it. (The caches cannot be dropped without root on the
# host, so an old file is as warm as its last reading left it.)
#
# Usage: bench/run_speed.sh [BUILD_DIR]      (default: build/ beside bench/)
# Settings: SIZES="1000 10000 100000 300000 1000000"; ROUNDS=15 (5 from
# 300,000 up); KEEP=1 keeps the data;
# AGED=FOLDER as above (gen_month_files --no-journal FOLDER/1000 1000 991).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
sizes=${SIZES:-"1000 10000 100000 300000 1000000"}
rounds=${ROUNDS:-15}
year=991

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j4 --target sintesi regmese esporta gen_month_files sum_month_files floor_month_files time_runs >/dev/null
bin=$build/bin
work=$(mktemp -d /tmp/gestiva-speed.XXXXXX)
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

pin2="taskset -c 0,1"
pin1="taskset -c 0"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
field() { awk -v label="$1" -v col="$2" '$1 == label { print $col }' "$3"; }

echo "machine: $(nproc) cores, $(uname -srm); load average at start: $(cut -d" " -f1-3 /proc/loadavg)"
echo "medians of $rounds interleaved rounds, wall milliseconds"
rows=()
exports=()
declare -A all_cores two_cores one_floor esporta_csv esporta_journal esporta_peak size_load
for size in $sizes; do
  for kind in new old; do
    if [ "$kind" = new ]; then
        dir=$work/$size
        mkdir -p "$dir"
        "$bin/gen_month_files" --no-journal "$dir" "$size" "$year"
    else
        [ -n "${AGED:-}" ] && [ -f "$AGED/$size/CA${year}M01.CCA" ] || continue
        dir=$work/aged-$size
        mkdir -p "$dir"
        ln -s "$AGED/$size"/CA${year}M*.CCA "$AGED/$size/GEN.ASC" "$dir/"
        age=$(( ($(date +%s) - $(stat -c %Y "$AGED/$size/CA${year}M01.CCA")) / 60 ))
    fi
    cd "$dir"
    label=$([ "$kind" = new ] && echo "just written" || echo "$age min before")
    files=$(echo CA${year}M*.CCA)
    bytes=$(cat $files | wc -c)
    printf '%s\rx' "$year" >keys
    printf '32s%s\r1\r%s\r12\r' "$year" "$year" >annual-keys

    # The checked runs: the whole report, and the yardstick's totals (total
    # income, total expense, then income and expense of accounts 1 .. 20)
    # equal to those sintesi printed.
    rm -f out.prn
    GESTIVA_PRINTER=out.prn "$bin/sintesi" <keys >/dev/null
    grep -q "Totale % ENTRATE" out.prn || { echo "sintesi printed no report for size $size" >&2; exit 1; }
    # An amount is taken wherever it stands in the line: one that fills its
    # column (100 million and more) touches the text before it.
    tr -d '\r' <out.prn | awk '
        function amounts(   rest) { rest = $0; while (match(rest, /%?-?[0-9][0-9,]*[.][0-9][0-9]/)) { print substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH) } }
        /^Totale ENTRATE/ { amounts() }
        /^TOTALE ENTRATE per conto/ { rows = 1; next }
        /^Totale % ENTRATE/ { rows = 0 }
        rows && NF { amounts() }' >sintesi-totals
    "$bin/sum_month_files" 20 $((size - 1)) $files | sed 's/^ *//' >yardstick-totals
    cmp -s sintesi-totals yardstick-totals ||
        { echo "the yardstick's totals differ from sintesi's for size $size" >&2; diff sintesi-totals yardstick-totals | head >&2; exit 1; }
    "$bin/floor_month_files" 20 $((size - 1)) $files | sed 's/^ *//' >floor-totals
    cmp -s sintesi-totals floor-totals ||
        { echo "the floor's totals differ from sintesi's for size $size" >&2; diff sintesi-totals floor-totals | head >&2; exit 1; }
    rm -f out.prn
    GESTIVA_PRINTER=out.prn "$bin/regmese" <annual-keys >/dev/null
    grep -q "Totale % ENTRATE" out.prn || { echo "regmese printed no annual summary for size $size" >&2; exit 1; }

    size_rounds=$rounds
    [ "$size" -lt 300000 ] || size_rounds=${ROUNDS:-5}
    "$bin/time_runs" "$size_rounds" \
        sintesi "GESTIVA_PRINTER=/dev/null $bin/sintesi <keys" \
        cat "cat $files" \
        sintesi2 "GESTIVA_PRINTER=/dev/null $pin2 $bin/sintesi <keys" \
        cat2 "$pin2 cat $files" \
        sintesi1 "GESTIVA_PRINTER=/dev/null $pin1 $bin/sintesi <keys" \
        yardstick1 "$pin1 $bin/sum_month_files 20 $((size - 1)) $files" \
        floor1 "$pin1 $bin/floor_month_files 20 $((size - 1)) $files" \
        regmese "GESTIVA_PRINTER=/dev/null $bin/regmese <annual-keys" \
        esporta_csv "$bin/esporta csv --anno $year --cartella ." \
        esporta_journal "$bin/esporta journal --anno $year --cartella ." \
        esporta_file "$bin/esporta csv --anno $year --cartella . --file out.csv" >times
    load=$(cut -d" " -f1 /proc/loadavg)
    cat times >"$work/times-$kind-$size"
    s=$(field sintesi 2 times) c=$(field cat 2 times)
    s2=$(field sintesi2 2 times) c2=$(field cat2 2 times)
    s1=$(field sintesi1 2 times) y1=$(field yardstick1 2 times) f1=$(field floor1 2 times)
    r=$(field regmese 2 times)
    ec=$(field esporta_csv 2 times) ej=$(field esporta_journal 2 times)
    ecm=$(awk '$1 == "esporta_csv" { printf "%.1f", $3 / 1024 }' times)
    ejm=$(awk '$1 == "esporta_journal" { printf "%.1f", $3 / 1024 }' times)
    efm=$(awk '$1 == "esporta_file" { printf "%.1f", $3 / 1024 }' times)
    exports+=("| $size | $label | $ec / $c = $(ratio "$ec" "$c") | $ecm | $ej / $c = $(ratio "$ej" "$c") | $ejm | $efm | $load |")
    if [ "$kind" = new ]; then
        all_cores[$size]=$(ratio "$s" "$c") two_cores[$size]=$(ratio "$s2" "$c2") one_floor[$size]=$(ratio "$s1" "$f1")
        esporta_csv[$size]=$(ratio "$ec" "$c") esporta_journal[$size]=$(ratio "$ej" "$c") esporta_peak[$size]=$efm
        size_load[$size]=$load
    fi
    peak=$(awk '$1 ~ /^sintesi/ { if ($3 > p) p = $3 } END { printf "%.1f", p / 1024 }' times)
    rows+=("| $size | $label | $bytes | $s / $c = $(ratio "$s" "$c") | $s2 / $c2 = $(ratio "$s2" "$c2") | $s1 / $y1 = $(ratio "$s1" "$y1") | $s1 / $f1 = $(ratio "$s1" "$f1") | $peak | $r / $s = $(ratio "$r" "$s") | $load |")
    cd "$work"
  done
done

mkdir -p "$work/chart"
"$bin/gen_month_files" --chart-only "$work/chart" 1000000 "$year"
cd "$work/chart"
"$bin/time_runs" "$rounds" regmese "GESTIVA_PRINTER=/dev/null $bin/regmese </dev/null" true "/bin/true" >times
start=$(field regmese 2 times) true_ms=$(field true 2 times) start_peak=$(field regmese 3 times)
cd "$work"

echo
echo "| operations a month | files written | file bytes | sintesi / cat (ms) | 2 cores: sintesi / cat | 1 core: sintesi / yardstick | 1 core: sintesi / floor | sintesi peak MiB | regmese annual / sintesi | load |"
echo "|---|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "| operations a month | files written | esporta csv / cat (ms) | peak MiB | esporta journal / cat (ms) | peak MiB | --file peak MiB | load |"
echo "|---|---|---|---|---|---|---|---|"
printf '%s\n' "${exports[@]}"
echo
echo "regmese start with a 1,000,000-operation chart: $start ms (peak $((start_peak / 1024)) MiB; /bin/true $true_ms ms)"
echo "targets: sintesi/cat <= 2 (10k, 100k; quiet machine), <= 2.5 (1k); 2 cores <= 3; 1 core / floor <= 1.2;"
echo "         peak <= 16 MiB; regmese annual / sintesi <= 1.3; regmese start <= 10 ms;"
echo "         esporta / cat <= 5 at 100,000, peak <= 16 MiB"
echo "load average at the end: $(cut -d" " -f1-3 /proc/loadavg)"
echo
echo "== start-up (bench/run_startup.sh)"
bash "$here/run_startup.sh" "$build" | tee "$work/startup"

# The targets' table: the files just written, each figure with the load
# average as its runs ended.
at() { local -n table=$1; echo "${table[$2]:--}"; }
three() { echo "$(at "$1" 1000) / $(at "$1" 10000) / $(at "$1" 100000)"; }
loads() { echo "load $(at size_load 1000) / $(at size_load 10000) / $(at size_load 100000)"; }
start_ratio=$(awk '/sintesi \/ empty program:/ { print $NF }' "$work/startup")
importa_ratio=$(awk '/importa --version \/ empty program:/ { print $NF }' "$work/startup")
importa_objects=$(awk '$1 == "importa:" { print $2 }' "$work/startup")
start_load=$(awk '/load average at the end/ { print $NF }' "$work/startup")
echo
echo "| | now | target |"
echo "|---|---|---|"
echo "| SINTESI / cat, all cores, 1k / 10k / 100k operations a month | $(three all_cores) ($(loads)) | <= 2.0 / 2.0 / 2.0 (2.5 at 1k) |"
echo "| SINTESI / cat, two cores (taskset 0,1, cat alike) | $(three two_cores) ($(loads)) | <= 2.5 |"
echo "| SINTESI one core / the SIMD floor on the same core | $(three one_floor) ($(loads)) | <= 1.2 |"
echo "| SINTESI / cat at 300k and 1M a month | $(at all_cores 300000) / $(at all_cores 1000000) (load $(at size_load 300000) / $(at size_load 1000000)) | <= 2.5 |"
echo "| start, empty year: instructions / an empty C++ program | ${start_ratio:--} (load ${start_load:--}) | <= 1.2 |"
echo "| importa --version: instructions / empty program, shared objects | ${importa_ratio:--}, ${importa_objects:--} | <= 1.3 |"
echo "| esporta csv / journal to stdout at 100k, / cat | $(at esporta_csv 100000) / $(at esporta_journal 100000) (load $(at size_load 100000)) | <= 10 |"
echo "| esporta --file peak memory at 100k (MiB) | $(at esporta_peak 100000) | <= 16 |"
