#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the suite needs; runs apt only when something
# is missing.
#   deps.sh            everything CI needs: build, test, fuzz, package, lint
#   deps.sh programs   only what building and running the programs needs
#                      (scripts/start.sh)
# Run as root, or as a user who may use sudo.
set -euo pipefail

# Building the programs, and what they need when they run: the graph's
# console font comes from console-setup-linux, the PDF printer's font from
# fonts-dejavu-core. The importer reads a bank's exports with libcsv (CSV),
# libofx (OFX), libxml2 (CAMT.053, and with libzip Excel's .xlsx) and
# libfreexl (Excel's .xls), and runs its rules' regular expressions with
# RE2.
programs=(g++ cmake make pkg-config libncurses-dev libpng-dev zlib1g-dev libcairo2-dev fonts-dejavu-core
          console-setup-linux libcsv-dev libofx-dev libxml2-dev libre2-dev libzip-dev libfreexl-dev)
# Tests (poppler-utils reads the printed PDF back; ledger and hledger read
# esporta's journal), real-terminal tests, the second compiler and the
# fuzzers, clang-tidy, the package build (dpkg-shlibdeps, file) and its check (lintian),
# the man-page check, and the faked clock and the time zones of the second
# test run.
development=(libgtest-dev poppler-utils ledger hledger tmux clang clang-format clang-tidy dpkg-dev file lintian
             groff-base faketime tzdata)

case "${1:-all}" in
  programs) wanted=("${programs[@]}") ;;
  all) wanted=("${programs[@]}" "${development[@]}") ;;
  *) echo "usage: $0 [programs]" >&2; exit 2 ;;
esac

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  apt update -q
  apt install -y -q --no-install-recommends "${missing[@]}"
}

# apt-get as root, or through sudo.
apt() {
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get "$@"
  else
    sudo DEBIAN_FRONTEND=noninteractive apt-get "$@"
  fi
}

install_missing "${wanted[@]}"

# The sanitizer and libFuzzer runtimes of the installed clang: Debian names
# the package after clang's major version (libclang-rt-14-dev on Debian 12);
# releases before 12 ship them in libclang-common-N-dev, which clang pulls in.
if [ "${1:-all}" = all ]; then
  runtime=libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev
  if ! dpkg -s "$runtime" >/dev/null 2>&1; then
    apt-cache show "$runtime" >/dev/null 2>&1 || apt update -q
    if apt-cache show "$runtime" >/dev/null 2>&1; then install_missing "$runtime"; fi
  fi
fi
