#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole CI run, in this order:
#  0. the layout of every tracked C++ file checked with clang-format;
#  1. the developer build (preset dev) and the sanitizer build (preset
#     sanitizers), both with warnings as errors, and every test in both;
#     then the developer build's tests once more under a faked date and a
#     far time zone, so that a test bound to the calendar or to the zone
#     fails here and not in a user's hands (the man pages are checked with
#     groff's warnings on by a test, man.groff_warnings);
#  2. Release builds of the programs alone with GCC and with clang (preset
#     release: no tests, so no GoogleTest; warnings shown, not errors), each
#     in a folder of its own (build-release is the start command's), and a
#     smoke run of each program without a terminal (scripts/smoke.sh);
#  3. the Debian package from the GCC Release build, unpacked into a
#     temporary root, and the launcher run from there;
#  4. clang-tidy over every folder (scripts/tidy.sh);
#  5. the fuzz targets, a short bounded run each (fuzz/run.sh).
# Ends with one line counting the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
jobs=$(nproc)

# Nothing of the user's comes into the run: the programs started here (the
# smoke runs, the unpacked package) find no settings file, no printer state
# and no drive of the user's, and every clock reads one zone. (ctest gives
# each test the same kind of world on its own.)
scratch_home=$(mktemp -d)
trap 'rm -rf "$scratch_home"' EXIT
export HOME=$scratch_home XDG_CONFIG_HOME=$scratch_home/.config XDG_STATE_HOME=$scratch_home/.local/state
export TZ=Europe/Rome
for variable in $(compgen -v GESTIVA_); do unset "$variable"; done

echo "== format"
(cd "$top" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror)
echo "ok   clang-format: $(cd "$top" && git ls-files '*.cpp' '*.h' | wc -l) files"
passed=0
failed=0
skipped=0
counts() { echo "tests: $passed passed, $failed failed, $skipped skipped"; }

for variant in dev:build sanitizers:build-asan; do
  IFS=: read -r preset dir <<<"$variant"
  echo "== $dir (preset $preset)"
  cmake -S "$top" --preset "$preset" >/dev/null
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
  [ "$status" -eq 0 ] || { counts; exit "$status"; }
done

# The developer build's tests again, on the last day of February 2030 ten
# seconds before midnight (every test process starts there and its clock
# runs on, so the longer ones cross into March), in the zone furthest
# ahead of UTC. Only the calendar is faked: the monotonic clock, which
# measures waits and time bounds, stays the machine's (faked, a wait for
# ten seconds would last until the faked start comes round). Left out,
# with the reason:
#  - FolderListingsTest.*: a folder's listing is kept once the folder's
#    time is older than a moment ago; the folder's time is the file
#    system's, the moment the faked clock's, and the two years apart.
faked_out='^FolderListingsTest\.'
echo "== build (faked date 2030-02-28 23:59:50, TZ Pacific/Kiritimati)"
log=$(mktemp)
status=0
GESTIVA_TEST_TZ=Pacific/Kiritimati faketime -m --exclude-monotonic '2030-02-28 23:59:50' \
  ctest --test-dir "$top/build" --output-on-failure -j"$jobs" --timeout 300 -E "$faked_out" >"$log" 2>&1 || status=$?
summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
if [ "$status" -ne 0 ]; then cat "$log"; rm -f "$log"; counts; exit "$status"; fi
rm -f "$log"
echo "ok   faked date and zone: $summary"

# Release builds: the programs alone, as a user or a packager builds them.
for variant in g++:build-release-gcc clang++:build-release-clang; do
  IFS=: read -r compiler dir <<<"$variant"
  echo "== $dir (preset release, $compiler)"
  cmake -S "$top" --preset release -B "$top/$dir" -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
  if grep -qi '^GTEST' "$top/$dir/CMakeCache.txt"; then
    echo "$dir: GoogleTest was looked for although BUILD_TESTING is off"; exit 1
  fi
  log=$(mktemp)
  cmake --build "$top/$dir" -j"$jobs" --target programs >"$log" 2>&1 || { cat "$log"; exit 1; }
  echo "$(grep -c 'warning:' "$log" || true) warnings"
  grep -A3 'warning:' "$log" || true
  rm -f "$log"
  bash "$top/scripts/smoke.sh" "$top/$dir/bin"
done

echo "== package"
(cd "$top/build-release-gcc" && rm -f ./*.deb && cmake --build . -j"$jobs" >/dev/null && cpack -G DEB >/dev/null)
deb=$(ls "$top"/build-release-gcc/gestiva_*.deb)
dpkg-deb -f "$deb" Package Version Depends
# As a distribution would take it: no lintian error or warning (the
# overrides in packaging/lintian-overrides say why each is there).
lintian --fail-on error,warning "$deb" || { echo "package: lintian found errors or warnings"; exit 1; }
echo "ok   $(basename "$deb"): lintian clean of errors and warnings"
# Listings are read whole before they are searched: a search that stops at
# its first match would break the pipe of the command that writes them.
contents=$(dpkg-deb -c "$deb")
grep -q '/usr/share/doc/gestiva/copyright$' <<<"$contents" || { echo "package: no copyright file"; exit 1; }
grep -q '/usr/share/doc/gestiva/changelog.gz$' <<<"$contents" || { echo "package: no changelog"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root" "$scratch_home"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/bin/avvio usr/bin/regmese usr/bin/contigen usr/bin/banca usr/bin/sintesi usr/bin/trovaop usr/bin/esporta \
         usr/bin/importa usr/share/man/man1/importa.1.gz \
         usr/lib/gestiva/gestiva-pdf.so usr/share/gestiva/GEN.ASC usr/share/man/man1/regmese.1.gz usr/share/man/man5/gestiva.5.gz; do
  [ -e "$root/$f" ] || { echo "package: $f is missing"; exit 1; }
done
for program in "$root"/usr/bin/*; do
  kind=$(file "$program")
  grep -q ', stripped' <<<"$kind" || { echo "package: $program is not stripped"; exit 1; }
done
# The launcher from the unpacked root, in a folder with the packaged chart:
# F1 must start the ledger that lies beside it.
work=$(mktemp -d)
cp "$root/usr/share/gestiva/GEN.ASC" "$work/"
screen=$(cd "$work" && printf ' \033OP' | GESTIVA_PRINTER="$work/LPT1.PRN" "$root/usr/bin/avvio")
rm -rf "$work"
grep -qF "1 -  MENU' IMMISSIONI" <<<"$screen" || { echo "package: F1 of avvio did not start regmese"; echo "$screen"; exit 1; }
echo "ok   $(basename "$deb"): avvio and regmese run from the unpacked package"
# The PDF printer's module (loaded at the first PDF job) is found beside
# the unpacked programs.
work=$(mktemp -d)
cp "$root/usr/share/gestiva/GEN.ASC" "$work/"
(cd "$work" && printf '991\rx' | GESTIVA_PRINTER="pdf:$work/report.pdf" "$root/usr/bin/sintesi" >/dev/null)
pdf=$(head -c 5 "$work/report.pdf" 2>/dev/null || true)
rm -rf "$work"
[ "$pdf" = "%PDF-" ] || { echo "package: sintesi printed no PDF from the unpacked package"; exit 1; }
echo "ok   $(basename "$deb"): sintesi prints a PDF through the packaged module"

echo "== clang-tidy"
bash "$top/scripts/tidy.sh" "$top/build"

# The fuzz targets, a short bounded run each (clang only).
if command -v clang++ >/dev/null 2>&1; then bash "$top/fuzz/run.sh"; fi
counts
