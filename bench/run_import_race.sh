#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two imports at once into one folder, PAIRS times for each verb: every
# pair starts "importa mese" (or "importa banca") twice together, each on
# an export of its own movements into the same months (or account). A
# pair is sound when each run either landed its movements or failed with
# a message, and the files then hold every movement of each run that said
# it succeeded: a trial import of each export afterwards finds nothing to
# add. Prints, per verb, the pairs, the runs that succeeded, the runs that
# failed with a message and the movements lost.
# Usage: bench/run_import_race.sh [BUILD_DIR]     Settings: PAIRS=100
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
pairs=${PAIRS:-100}
importa=$build/bin/importa
[ -x "$importa" ] || { echo "build importa first ($importa)" >&2; exit 1; }
work=$(mktemp -d /tmp/gestiva-race.XXXXXX)
trap 'rm -rf "$work"' EXIT

# An export of 40 movements in February and March, told apart by `tag`.
statement() {
    local tag=$1
    echo "Data;Descrizione;Importo"
    for day in $(seq 1 20); do
        printf '%02d/02/2026;ESSELUNGA %s %d;-%d,%02d\n' "$day" "$tag" "$day" "$day" "$day"
        printf '%02d/03/2026;ESSELUNGA %s %d;-%d,%02d\n' "$day" "$tag" "$day" "$day" "$day"
    done
}
statement A >"$work/a.csv"
statement B >"$work/b.csv"
echo "esselunga = Spesa alimentare" >"$work/rules.txt"

race() {
    local verb=$1 ok=0 failed=0 lost=0 silent=0
    for pair in $(seq 1 "$pairs"); do
        local dir=$work/$verb.$pair
        mkdir "$dir"
        cp "$root/data/GEN.ASC" "$dir/"
        local args=()
        if [ "$verb" = mese ]; then
            args=(--regole "$work/rules.txt" --saldo-iniziale 1000)
        else
            printf 'Data;Descrizione;Importo\n01/01/2026;APERTURA;1,00\n' >"$dir/open.csv"
            "$importa" banca "$dir/open.csv" --conto C0012026.ASC --nuovo --saldo-iniziale 1000 \
                --righe 200 --cartella "$dir" 2>/dev/null || { echo "could not open the account" >&2; exit 1; }
            args=(--conto C0012026.ASC)
        fi
        "$importa" "$verb" "$work/a.csv" "${args[@]}" --cartella "$dir" >/dev/null 2>"$dir/a.err" &
        local pa=$!
        "$importa" "$verb" "$work/b.csv" "${args[@]}" --cartella "$dir" >/dev/null 2>"$dir/b.err" &
        local pb=$!
        local sa=0 sb=0
        wait $pa || sa=$?
        wait $pb || sb=$?
        for run in a b; do
            local status=$sa
            [ $run = b ] && status=$sb
            if [ "$status" -eq 0 ]; then
                ok=$((ok + 1))
                local trial
                trial=$("$importa" "$verb" "$work/$run.csv" "${args[@]}" --cartella "$dir" --prova 2>&1)
                local missing
                if [ "$verb" = mese ]; then
                    missing=$(grep -o '[0-9]* operazioni da aggiungere' <<<"$trial" | awk '{s+=$1} END {print s+0}')
                else
                    missing=$(grep -o 'movimenti da aggiungere [0-9]*' <<<"$trial" | awk '{s+=$4} END {print s+0}')
                fi
                lost=$((lost + missing))
            else
                failed=$((failed + 1))
                [ -s "$dir/$run.err" ] || silent=$((silent + 1))
            fi
        done
        rm -rf "$dir"
    done
    echo "importa $verb: $pairs pairs, $ok runs succeeded, $failed failed ($silent without a message), $lost movements lost"
}
race mese
race banca
