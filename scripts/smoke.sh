#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A smoke run of each program, without a terminal: in a fresh working
# folder that holds the default chart, each program gets a few keys on its
# standard input and must end with status 0, showing the text its screen
# should show; each program with a leave key is run once more with that key.
#   smoke.sh BINDIR [CHART]   (CHART: by default data/GEN.ASC)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
chart=$(realpath "${2:-$top/data/GEN.ASC}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$chart" "$work/GEN.ASC"

failed=0
# run PROGRAM KEYS EXPECTED: KEYS as printf writes them; EXPECTED must be on
# the final screen (empty: the screen is not looked at).
run() {
  local program=$1 keys=$2 expected=$3 status=0 out
  out=$(cd "$work" && printf "$keys" | GESTIVA_PRINTER="$work/LPT1.PRN" "$bin/$program" 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL $program (keys '$keys'): exit status $status"; echo "$out"; failed=1
  elif [ -n "$expected" ] && ! grep -qF -- "$expected" <<<"$out"; then
    echo "FAIL $program (keys '$keys'): no \"$expected\" on the screen"; echo "$out"; failed=1
  else
    echo "ok   $program (keys '$keys')"
  fi
}

# program   keys that show a screen   expected text            leave key
run avvio    ' '     "<F6> ESCE";            run avvio    ' \033[17~' ""
run regmese  ''      "0 -  ESCE";            run regmese  '0'         ""
run contigen ''      "4 - E S C O";          run contigen '4'         ""
run banca    ''      "9 - ESCE";             run banca    '9'         ""
run sintesi  '12\r'  "Anno non corretto"
run trovaop  '\r'    "Mese (numero) =>"
# esporta is a plain command-line tool.
# (Outputs are read whole before they are searched: a search that stops at
# its first match would end the program early with a broken pipe.)
if help=$("$bin/esporta" --help 2>&1) && grep -qF "esporta csv" <<<"$help"; then echo "ok   esporta --help"; else echo "FAIL esporta --help"; failed=1; fi
# importa too: a small bank export into a new account, in a scratch folder.
scratch=$(mktemp -d)
printf 'Data;Descrizione;Importo\r\n05/03/2026;Prova;-12,50\r\n' > "$scratch/mov.csv"
if said=$(cd "$scratch" && "$bin/importa" banca mov.csv --conto C0012026.ASC --nuovo --saldo-iniziale 100 2>&1) &&
     grep -qF "movimenti aggiunti 1" <<<"$said" && [ -s "$scratch/C0012026.ASC" ]; then
  echo "ok   importa banca"
else
  echo "FAIL importa banca"; failed=1
fi
# And the same export's months, by a two-line rules file and the chart.
cp "$chart" "$scratch/GEN.ASC"
printf 'stipendio = Stipendio\nspesa = Spesa alimentare\n' > "$scratch/regole.txt"
printf 'Data;Descrizione;Importo\r\n02/03/2026;Stipendio marzo;1500,00\r\n05/03/2026;Spesa;-12,50\r\n' > "$scratch/mov.csv"
if said=$(cd "$scratch" && "$bin/importa" mese mov.csv --regole regole.txt --saldo-iniziale 100 2>&1) &&
     grep -qF "CA026M03.CCA: 2 operazioni aggiunte" <<<"$said" && [ -s "$scratch/CA026M03.CCA" ]; then
  echo "ok   importa mese"
else
  echo "FAIL importa mese"; failed=1
fi
rm -rf "$scratch"
exit "$failed"
