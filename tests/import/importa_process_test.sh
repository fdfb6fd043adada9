#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# importa as a process: escape sequences of a bank's description never
# reach the terminal raw; an OFX that libofx would take minutes over ends
# at the stated bound, and a terminal is shown its progress meanwhile; a
# signal during libofx's reading leaves no copy of
# the statement in the temporary folder.
#   importa_process_test.sh IMPORTA OFX_SAMPLE
set -u
importa=$1 sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home TMPDIR=$work/tmp TZ=UTC LC_ALL=C.UTF-8
mkdir -p "$HOME" "$TMPDIR" "$work/conti"
failures=0 passed=0
check() {  # status (0 for success), what; the status first, before the
           # what's own command substitutions change $?
  if [ "$1" -eq 0 ]; then passed=$((passed + 1)); else echo "FAILED: $2" >&2; failures=$((failures + 1)); fi
}

# 1. Escapes: the description and the refused amount hold ESC sequences.
printf 'Data;Descrizione;Importo\n05/03/2026;POS \033[2J\033[31mCAFFE;-1,00\n06/03/2026;x;uno\033[0m\007\n' \
  > "$work/esc.csv"
"$importa" banca "$work/esc.csv" --conto C0012026.ASC --nuovo --saldo-iniziale 0 --cartella "$work/conti" \
  > "$work/out" 2> "$work/err"
status=$?
check $([ $status -eq 1 ]; echo $?) "escapes: exit 1 (got $status)"
grep -q "importo non leggibile: 'uno\\\\x1B\[0m\\\\x07'" "$work/err"
check $? "escapes: the amount shown escaped: $(cat -v "$work/err")"
! LC_ALL=C grep -q $'\033' "$work/err" "$work/out"
check $? "escapes: no ESC byte written"

# A statement whose transactions hold thousands of aggregates left open:
# libofx's time grows with their square.
{
  sed -n '1,/<STMTTRN>/p' "$sample" | sed '$d'
  printf '<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20260115\n<TRNAMT>-1.00\n<FITID>1\n'
  yes '<PAYEE>' | head -n 12000
  printf '</STMTTRN>\n'
  sed -n '/<\/BANKTRANLIST>/,$p' "$sample"
} > "$work/slow.ofx"

# 2. The bound: the run ends with its message, no file, no copy left.
"$importa" banca "$work/slow.ofx" --conto C0012026.ASC --nuovo --saldo-iniziale 0 --cartella "$work/conti" \
  > /dev/null 2> "$work/err"
status=$?
check $([ $status -eq 1 ]; echo $?) "bound: exit 1 (got $status)"
grep -q "slow.ofx: libofx non ha letto il file OFX in 10 secondi" "$work/err"
check $? "bound: message: $(cat "$work/err")"
[ -z "$(ls -A "$TMPDIR")" ] && [ -z "$(ls -A "$work/conti")" ]
check $? "bound: nothing left: $(ls -A "$TMPDIR" "$work/conti")"

# Standard error not a terminal: no progress line among the messages.
! grep -q "lettura dell'estratto" "$work/err"
check $? "bound: no progress line in a file"

# 3. Progress: on a terminal, a run over a second shows how far it got and
# clears the line before its messages.
script -qec "'$importa' banca '$work/slow.ofx' --conto C0012026.ASC --nuovo --saldo-iniziale 0 \
  --cartella '$work/conti'" /dev/null > "$work/terminal" 2>&1
grep -q "importa: lettura dell'estratto: [0-9]* s" "$work/terminal"
check $? "progress: shown on a terminal: $(cat -v "$work/terminal")"
grep -q $'\r *\rimporta: .*slow.ofx: libofx non ha letto' "$work/terminal"
check $? "progress: cleared before the message: $(cat -v "$work/terminal")"
rm -rf "${TMPDIR:?}"/* "$work/conti"/*

# 4. Signals during libofx's reading: its copy goes with the process.
for signal in INT TERM HUP; do
  "$importa" banca "$work/slow.ofx" --conto C0012026.ASC --nuovo --saldo-iniziale 0 --cartella "$work/conti" \
    > /dev/null 2>&1 &
  pid=$!
  # Until libofx's copy is there.
  for _ in $(seq 100); do
    ls "$TMPDIR"/gestiva-ofx-*/libofxtmp* > /dev/null 2>&1 && break
    sleep 0.05
  done
  ls "$TMPDIR"/gestiva-ofx-*/libofxtmp* > /dev/null 2>&1
  check $? "SIG$signal: libofx's copy was made"
  kill -s "$signal" $pid
  wait $pid 2> /dev/null
  [ -z "$(ls -A "$TMPDIR")" ]
  check $? "SIG$signal: no copy left: $(ls -AR "$TMPDIR")"
done

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
