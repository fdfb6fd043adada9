#!/bin/bash
# Builds the suite twice (plain, and with the address and undefined-behaviour
# sanitizers) and runs every test in both builds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
jobs=$(nproc)
for variant in build:RelWithDebInfo:OFF build-asan:Debug:ON; do
  IFS=: read -r dir type sanitize <<<"$variant"
  echo "== $dir ($type, sanitizers $sanitize)"
  cmake -S "$top" -B "$top/$dir" -DCMAKE_BUILD_TYPE="$type" -DGESTIVA_SANITIZE="$sanitize" >/dev/null
  cmake --build "$top/$dir" -j"$jobs"
  ctest --test-dir "$top/$dir" --output-on-failure -j"$jobs" --timeout 300
done
# The fuzz targets, a short bounded run each (clang only).
if command -v clang++ >/dev/null 2>&1; then bash "$top/fuzz/run.sh"; fi
