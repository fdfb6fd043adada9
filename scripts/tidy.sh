#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-tidy over every C++ source of the suite, on all cores, with the
# checks of .clang-tidy (and tests/.clang-tidy): the programs, common,
# platform, tests and bench from the dev build's compile commands, the fuzz
# targets from the fuzz build's (configured here if need be, as fuzz/run.sh
# configures it). Any finding fails the run and is printed. The seam probes
# are left out: they are built to fail, to show what a layer cannot see.
#   $1         the dev build folder (default build, configured with preset dev)
#   TIDY_JOBS  files checked at once (default: every core)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
fuzz=${FUZZ_BUILD:-$top/build-fuzz}
jobs=${TIDY_JOBS:-$(nproc)}

[ -f "$build/compile_commands.json" ] || cmake -S "$top" --preset dev >/dev/null
if [ ! -f "$fuzz/compile_commands.json" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGESTIVA_SANITIZE=ON -DGESTIVA_FUZZ=ON >/dev/null
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# Files of the source tree only (no build folder), less the seam probes.
run-clang-tidy -j"$jobs" -quiet -p "$build" -extra-arg=-Wno-unknown-warning-option \
  "^$top/(?!build)(?!fuzz/)[^/]+/(?!.*/seams/).*\.cpp\$" >"$log" 2>&1 || status=$?
run-clang-tidy -j"$jobs" -quiet -p "$fuzz" "^$top/fuzz/.*\.cpp\$" >>"$log" 2>&1 || status=$?
files=$(cd "$top" && git ls-files '*.cpp' | grep -vc '/seams/' || true)
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error):' | sort -u || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed|Use -header-filter|Running clang-tidy)' | head -200 || true
  echo "clang-tidy: $(grep -c . <<<"$findings" || true) findings"
  exit 1
fi
echo "ok   clang-tidy: $files files, no finding"
