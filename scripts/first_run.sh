#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares a user's first run of the suite (start.sh runs it every time; it
# does only what is not done yet): the working folder with the default
# chart of accounts, and a settings file that prints to PDF files in the
# folder "stampe" inside the working folder, instead of the raw printer file
# LPT1.PRN. An existing settings file is left as it is.
# Usage: first_run.sh WORK_FOLDER CHART SETTINGS_TEMPLATE
# (SETTINGS_TEMPLATE: the built gestiva_settings_template, which writes the
# settings file from the table of the settings keys)
set -euo pipefail
work=$1
chart=$2
template=$3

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
# The file's lines come from the programs' own table of the settings.
"$template" "pdf:$work/stampe" >"$tmp"
mv "$tmp" "$conf"
echo "== Wrote the settings file $conf:"
echo "   reports are printed as PDF files in $work/stampe (edit the file to change it)"
