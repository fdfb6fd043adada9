#!/bin/bash
# Builds the suite twice (plain, and with the address and undefined-behaviour
# sanitizers) and runs every test in both builds, then the fuzz targets for
# a short bounded time each. Ends with one line counting the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
jobs=$(nproc)
passed=0
failed=0
skipped=0
for variant in build:RelWithDebInfo:OFF build-asan:Debug:ON; do
  IFS=: read -r dir type sanitize <<<"$variant"
  echo "== $dir ($type, sanitizers $sanitize)"
  cmake -S "$top" -B "$top/$dir" -DCMAKE_BUILD_TYPE="$type" -DGESTIVA_SANITIZE="$sanitize" -DGESTIVA_WERROR=ON >/dev/null
  cmake --build "$top/$dir" -j"$jobs"
  log=$(mktemp)
  status=0
  ctest --test-dir "$top/$dir" --output-on-failure -j"$jobs" --timeout 300 | tee "$log" || status=$?
  # "100% tests passed, 0 tests failed out of 390"
  summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  skip=$(grep -cE '^[[:space:]]*[0-9]+ - .*\(Skipped\)$' "$log" || true)
  rm -f "$log"
  if [ -n "$summary" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$summary")
    passed=$((passed + total - bad - skip))
    skipped=$((skipped + skip))
    failed=$((failed + bad))
  fi
  [ "$status" -eq 0 ] || { echo "tests: $passed passed, $failed failed, $skipped skipped"; exit "$status"; }
done
# The fuzz targets, a short bounded run each (clang only).
if command -v clang++ >/dev/null 2>&1; then bash "$top/fuzz/run.sh"; fi
echo "tests: $passed passed, $failed failed, $skipped skipped"
