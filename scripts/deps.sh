#!/bin/bash
# Installs the Debian packages the suite needs to build, run and test.
# Runs apt only when something is missing.
set -euo pipefail
packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev libpng-dev zlib1g-dev libcairo2-dev fonts-dejavu-core poppler-utils tmux console-setup-linux ledger hledger clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
