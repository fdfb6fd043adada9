#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the programs of the suite (nothing else: no tests, no benchmarks)
# and starts the launcher in this terminal, in a ready working folder
# ($GESTIVA_HOME, by default ~/gestiva) that holds a chart of accounts.
# Installs the Debian packages the build needs first (with apt, as root or
# through sudo). Run it again at any time: it only rebuilds what changed.
#   start.sh               build, prepare the working folder, start avvio
#   start.sh --build-only  the packages and the build alone (CI does this
#                          before the tests, as a new user would)
set -euo pipefail
build_only=0
case "${1:-}" in
  "") ;;
  --build-only) build_only=1 ;;
  *) echo "usage: $0 [--build-only]" >&2; exit 2 ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-release
work=${GESTIVA_HOME:-$HOME/gestiva}

bash "$top/scripts/deps.sh" programs

echo "== Configuring the build in $build"
log=$(mktemp)
if ! (cd "$top" && cmake --preset release >"$log" 2>&1); then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
echo "== Building the programs"
(cd "$top" && cmake --build --preset programs -j"$(nproc)")
[ "$build_only" -eq 0 ] || exit 0

# The working folder, the chart of accounts and, on the first run, the
# settings file.
bash "$top/scripts/first_run.sh" "$work" "$top/data/GEN.ASC" "$build/bin/gestiva_settings_template"

# The commands on the user's PATH: importa and esporta, run from a shell,
# and their manual pages.
bash "$top/scripts/link_commands.sh" "$build/bin" "$top/man"

# The programs started from the launcher's menu come back to it; its F6
# ends the suite, back here.
status=0
(cd "$work" && "$build/bin/avvio") || status=$?
cat <<EOF

To start the suite again:
  cd $work && $build/bin/avvio
(or run: bash $top/scripts/start.sh)
EOF
exit "$status"
