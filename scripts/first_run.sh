#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares a user's first run of the suite (start.sh runs it every time; it
# does only what is not done yet): the working folder with the default
# chart of accounts, and a settings file that prints to PDF files in the
# folder "stampe" inside the working folder, instead of the raw printer file
# LPT1.PRN. An existing settings file is left as it is.
# Usage: first_run.sh WORK_FOLDER CHART
set -euo pipefail
work=$1
chart=$2

mkdir -p "$work"
work=$(cd "$work" && pwd)
[ -e "$work/GEN.ASC" ] || cp "$chart" "$work/GEN.ASC"

if [ -n "${XDG_CONFIG_HOME:-}" ] && [ "${XDG_CONFIG_HOME#/}" != "$XDG_CONFIG_HOME" ]; then
  conf_dir=$XDG_CONFIG_HOME/gestiva
else
  conf_dir=$HOME/.config/gestiva
fi
conf=$conf_dir/gestiva.conf
[ -e "$conf" ] && exit 0

mkdir -p "$conf_dir" "$work/stampe"
tmp=$(mktemp "$conf_dir/.gestiva.conf.XXXXXX")
cat >"$tmp" <<EOF
# Impostazioni di GESTIVA' (man 5 gestiva). Una riga "nome = valore";
# "#" apre un commento. Le variabili d'ambiente GESTIVA_PRINTER,
# GESTIVA_PRINTER_TIMEOUT e GESTIVA_DRIVE_A ... GESTIVA_DRIVE_F valgono
# sopra questo file.

# Dove va la stampa: un file PDF per stampa in questa cartella. Senza questa
# riga la stampa si aggiunge al file LPT1.PRN nella cartella corrente.
stampante = pdf:$work/stampe

# I secondi di attesa di un comando di stampa ("stampante = |lp -o raw").
# attesa-stampante = 30

# Le cartelle che fanno da drive A: ... F: quando un programma chiede un drive.
# unita-a = /media/chiavetta

# I millesimi di secondo per ogni riga che scorre (0: nessuna attesa).
# ritmo-scorrimento = 5
EOF
mv "$tmp" "$conf"
echo "== Wrote the settings file $conf:"
echo "   reports are printed as PDF files in $work/stampe (edit the file to change it)"
