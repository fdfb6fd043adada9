#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# start.sh's links: each program of the build gets a link in ~/.local/bin
# and its manual page one in ~/.local/share/man, so that a shell with
# ~/.local/bin on PATH runs "importa" and finds "man importa"; the user is
# told, and told how to add ~/.local/bin to PATH when it is missing; a
# second run changes nothing; a file of the user's is never replaced.
# Usage: link_commands_test.sh /path/to/link_commands.sh /path/to/bin /path/to/man
set -u
script=$(realpath "$1")
bin=$(realpath "$2")
man=$(realpath "$3")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME=$root/home
mkdir -p "$HOME/.local/bin"
echo "mine" >"$HOME/.local/bin/sintesi"

said=$(PATH=/usr/bin:/bin bash "$script" "$bin" "$man") || fail "link_commands failed: $said"
for p in importa esporta banca regmese; do
  [ "$(readlink "$HOME/.local/bin/$p")" = "$bin/$p" ] || fail "no link for $p"
  [ "$(readlink "$HOME/.local/share/man/man1/$p.1")" = "$man/$p.1" ] || fail "no man page link for $p"
done
[ "$(cat "$HOME/.local/bin/sintesi")" = mine ] || fail "the user's own sintesi was replaced"
grep -qF "$HOME/.local/bin/sintesi c'e' gia'" <<<"$said" || fail "the kept file was not said: '$said'"
grep -qF "I comandi della suite sono in $HOME/.local/bin" <<<"$said" || fail "not told where: '$said'"
grep -qF "export PATH=" <<<"$said" || fail "not told how to add ~/.local/bin to PATH: '$said'"

PATH=$HOME/.local/bin:/usr/bin:/bin importa --version >/dev/null 2>&1 || fail "importa does not run from PATH"
if command -v man >/dev/null 2>&1; then
  where=$(PATH=$HOME/.local/bin:/usr/bin:/bin MANPATH= man -w importa 2>&1) || fail "man importa not found: $where"
  [ "$(realpath "$where")" = "$man/importa.1" ] || fail "man importa finds $where"
fi

said=$(PATH=$HOME/.local/bin:/usr/bin:/bin bash "$script" "$bin" "$man") || fail "second run failed"
grep -qF "export PATH=" <<<"$said" && fail "told to add a PATH that holds ~/.local/bin"
[ "$(readlink "$HOME/.local/bin/importa")" = "$bin/importa" ] || fail "second run broke the link"
echo "link_commands: ok"
