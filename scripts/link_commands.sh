#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the suite's commands on the user's PATH: a link in ~/.local/bin for
# each program of the build, and its manual page linked into
# ~/.local/share/man (which man finds for a PATH holding ~/.local/bin), so
# that "importa", "esporta" and "man importa" work from any folder. Says
# what it linked, and how to put ~/.local/bin on PATH when it is not.
# A file of the same name that is not such a link is left alone, and said.
#   link_commands.sh BUILD_BIN_FOLDER MAN_FOLDER
set -euo pipefail
bin=$1
man=$2
programs=(avvio regmese contigen banca sintesi trovaop esporta importa)
local_bin=$HOME/.local/bin
local_man=$HOME/.local/share/man
mkdir -p "$local_bin" "$local_man/man1" "$local_man/man5"

# A link at `to` pointing to `from`, unless something else is there.
link() {
  local from=$1 to=$2
  if [ -e "$to" ] && [ ! -L "$to" ]; then
    echo "$to c'e' gia' e non e' un collegamento: lasciato com'e'"
    return 1
  fi
  ln -sfn "$from" "$to"
}

linked=()
for p in "${programs[@]}"; do
  [ -x "$bin/$p" ] || continue
  link "$bin/$p" "$local_bin/$p" && linked+=("$p")
  [ -f "$man/$p.1" ] && link "$man/$p.1" "$local_man/man1/$p.1" || true
done
[ -f "$man/gestiva.5" ] && link "$man/gestiva.5" "$local_man/man5/gestiva.5" || true

echo "I comandi della suite sono in $local_bin: ${linked[*]}"
echo "(per esempio: importa --help, esporta --help, man importa)"
case ":$PATH:" in
  *":$local_bin:"*) ;;
  *) echo "$local_bin non e' nel PATH: aggiungilo con"
     echo "  export PATH=\"\$HOME/.local/bin:\$PATH\""
     echo "(nel file ~/.profile; su Debian ~/.profile lo aggiunge da se' al prossimo accesso)" ;;
esac
