#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/run.sh

Sets up a fresh Debian machine for the console program (run as root:
installs g++, cmake and make with apt-get), builds it in build/run and
balances every line of the example batch file, printing readable Russian
on a UTF-8 terminal. Takes no arguments.

Example:
  sudo scripts/run.sh
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive
apt-get update >/dev/null
apt-get install -y --no-install-recommends g++ cmake make >/dev/null
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DKMOLE_TESTS=OFF -DKMOLE_BENCH=OFF >/dev/null
cmake --build build/run -j2 --target kmolecon kmolecon-utf8 >/dev/null
./build/run/console/kmolecon-utf8 -pexamples/reactions.txt
