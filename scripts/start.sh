#!/bin/bash
# Builds the suite and starts it in this terminal, in a ready working folder
# ($GESTIVA_HOME, by default ~/gestiva) that holds a chart of accounts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j"$(nproc)" >/dev/null
work=${GESTIVA_HOME:-$HOME/gestiva}
mkdir -p "$work"
[ -e "$work/GEN.ASC" ] || cp "$top/data/GEN.ASC" "$work/GEN.ASC"
cd "$work"
program=avvio
[ -x "$top/build/bin/$program" ] || program=regmese
exec "$top/build/bin/$program"
