#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (address and undefined-behaviour
# sanitizers, libFuzzer) and runs each one for a bounded time, all at once,
# starting from the seeds in fuzz/corpus/<target>/ (which stay as they are:
# the targets work on copies). Any crash, sanitizer report or hang fails
# the run; the input that did it is kept in $out/<target>/ and the log is
# printed.
#   FUZZ_SECONDS  time per target (default 20)
#   FUZZ_RUNS     stop each target after this many runs instead (0: no limit)
#   FUZZ_TARGETS  targets to run (default: all that were built)
#   FUZZ_OUT      folder for logs, working corpora and crash inputs
#   FUZZ_BUILD    build folder (default build-fuzz)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$top/build-fuzz}
seconds=${FUZZ_SECONDS:-20}
runs=${FUZZ_RUNS:-0}
out=${FUZZ_OUT:-$build/fuzz-run}

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGESTIVA_SANITIZE=ON -DGESTIVA_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all >/dev/null

targets=${FUZZ_TARGETS:-$(cd "$build/fuzz" && ls fuzz_* | grep -v make_seeds)}
# The importer's targets start from the import tests' sample files as
# well, so that the seeds follow the fixtures: a target whose input opens
# with a choice byte gets each file behind a 0 byte (the plain reading).
fixture_seeds() {
  local t=$1 dest=$2 f data=$top/tests/import/data
  case $t in
    fuzz_statement_csv) for f in "$data"/*.csv; do { printf '\0'; cat "$f"; } >"$dest/fixture-$(basename "$f")"; done ;;
    fuzz_statement_camt) for f in "$data"/*.xml; do { printf '\0'; cat "$f"; } >"$dest/fixture-$(basename "$f")"; done ;;
    fuzz_statement_ofx) for f in "$data"/*.ofx; do cp "$f" "$dest/fixture-$(basename "$f")"; done ;;
  esac
}

rm -rf "$out"
mkdir -p "$out"
# Leaks inside Debian's own libraries are theirs (fuzz/lsan.supp says which).
export LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
pids=()
for t in $targets; do
  mkdir -p "$out/$t/corpus" "$out/$t/crashes"
  [ -d "$top/fuzz/corpus/$t" ] && cp "$top/fuzz/corpus/$t"/* "$out/$t/corpus/"
  fixture_seeds "$t" "$out/$t/corpus"
  limit=(-max_total_time="$seconds")
  [ "$runs" -gt 0 ] && limit=(-runs="$runs")
  # The programs write their temporary folders; the fuzzer's own files go
  # to the target's folder.
  (cd "$out/$t" && "$build/fuzz/$t" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
     -artifact_prefix="$out/$t/crashes/" corpus >"$out/$t/log" 2>&1) &
  pids+=("$!:$t")
done
failed=0
for p in "${pids[@]}"; do
  pid=${p%%:*}; t=${p#*:}
  if wait "$pid"; then
    execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$out/$t/log" | grep -oE '[0-9]+$' || echo '?')
    echo "fuzz $t: $execs runs, no failure"
  else
    failed=1
    echo "fuzz $t: FAILED (inputs in $out/$t/crashes)"
    grep -m 20 -E 'ERROR|SUMMARY|runtime error|deadly|Test unit written' "$out/$t/log" || true
  fi
done
exit $failed
