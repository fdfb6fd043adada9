#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The start-up figures of sintesi on an empty year (a folder with the
# chart alone: twelve months looked for and missing, the report printed to
# /dev/null), next to bench/empty_program (a C++ program linked with the
# standard library alone):
#   - the shared objects each program maps (ldd), and the libraries of
#     sintesi, trovaop, regmese and esporta that are not wanted at start;
#   - instructions to main and to the end (valgrind's callgrind: the
#     instructions of main and what it calls, and of the whole process);
#   - system calls (strace -f -c), when strace is installed;
#   - wall time, median of ROUNDS interleaved rounds (bench/time_runs).
# Usage: bench/run_startup.sh [BUILD_DIR]     Settings: ROUNDS=41
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
rounds=${ROUNDS:-41}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j4 --target sintesi trovaop regmese esporta importa empty_program time_runs >/dev/null
bin=$build/bin
work=$(mktemp -d /tmp/gestiva-startup.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/year"
cp "$root/data/GEN.ASC" "$work/year/"
printf '991\rx' >"$work/keys"
# A user's folder has not just changed: the disk keeps a folder's listing
# only once the folder has settled (see platform/folder_listing.h). What
# the measures write goes beside it.
touch -d '10 minutes ago' "$work/year"
cd "$work/year"

echo "machine: $(nproc) cores, $(uname -srm); load average at start: $(cut -d" " -f1-3 /proc/loadavg)"
echo
echo "shared objects (ldd):"
for p in sintesi trovaop regmese esporta importa empty_program; do
    libs=$(ldd "$bin/$p" | awk '$1 !~ /linux-vdso/ { sub(/\.so.*/, "", $1); sub(/.*\//, "", $1); print $1 }' | tr '\n' ' ')
    echo "  $p: $(ldd "$bin/$p" | grep -vc linux-vdso) -- $libs"
done
unwanted=$(for p in sintesi trovaop regmese esporta; do ldd "$bin/$p"; done | grep -Ec 'cairo|fontconfig|freetype|pixman|libX' || true)
echo "  cairo, fontconfig, freetype, pixman or X11 among them: $unwanted"

# Instructions: the whole process, and main with all it calls.
instructions() {
    local out=$work/callgrind.out
    rm -f "$out"
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" <"$work/keys" >/dev/null 2>&1
    local total in_main
    total=$(awk '/^summary:/ { print $2 }' "$out")
    in_main=$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null | awk '/[ :]main[ \[]/ && !found++ { gsub(/,/, "", $1); print $1 }')
    echo "$total ${in_main:-0}"
}
if command -v valgrind >/dev/null; then
    echo
    echo "instructions (callgrind): before main / in main / whole process"
    for p in sintesi empty_program; do
        read -r total in_main < <(GESTIVA_PRINTER=/dev/null instructions "$bin/$p")
        [ "$in_main" -gt 0 ] && echo "  $p: $((total - in_main)) / $in_main / $total" || echo "  $p: - / - / $total"
        eval "total_$p=$total"
    done
    echo "  sintesi / empty program: $(awk -v a="$total_sintesi" -v b="$total_empty_program" 'BEGIN { printf "%.2f", a / b }')"
    read -r total_importa _ < <(GESTIVA_PRINTER=/dev/null instructions "$bin/importa" --version)
    echo "  importa --version: $total_importa"
    echo "  importa --version / empty program: $(awk -v a="$total_importa" -v b="$total_empty_program" 'BEGIN { printf "%.2f", a / b }')"
fi
if command -v strace >/dev/null; then
    echo
    echo "system calls (strace -f -c):"
    for p in sintesi empty_program; do
        GESTIVA_PRINTER=/dev/null strace -f -c -o "$work/strace" "$bin/$p" <"$work/keys" >/dev/null 2>&1
        calls=$(awk '$NF == "total" { print $(NF - 2) == "" ? $3 : $(NF - 2) }' "$work/strace")
        top=$(awk 'NR > 2 && $1 !~ /^-/ && $NF != "total" { print $NF ":" ($5 ~ /^[0-9]+$/ && NF == 6 ? $4 : $4) }' "$work/strace" | head -6 | tr '\n' ' ')
        echo "  $p: $calls ($top)"
    done
fi
echo
"$bin/time_runs" "$rounds" sintesi "GESTIVA_PRINTER=/dev/null $bin/sintesi <$work/keys" \
    empty "$bin/empty_program <$work/keys" >"$work/times"
s=$(awk '$1 == "sintesi" { print $2 }' "$work/times") e=$(awk '$1 == "empty" { print $2 }' "$work/times")
echo "wall time, median of $rounds rounds: sintesi $s ms, empty program $e ms, ratio $(awk -v a="$s" -v b="$e" 'BEGIN { printf "%.2f", a / b }')"
echo "targets: sintesi at most 1.5 times the empty program's instructions and time; no cairo, fontconfig,"
echo "         freetype, pixman or X11 library in sintesi, trovaop, regmese, esporta"
echo "load average at the end: $(cut -d" " -f1-3 /proc/loadavg)"
