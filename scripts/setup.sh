#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/setup.sh

Installs everything the build and the tests need on a fresh Debian 12
machine (run as root): the compilers, CMake, the test and benchmark
libraries, Wine, MinGW-w64, Emscripten, Chromium, pdflatex with mhchem and
the web tests' npm packages. Safe to run again: apt-get skips what is there. Takes no
arguments.

Example:
  sudo scripts/setup.sh
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
  g++ clang cmake make libgtest-dev libgmock-dev libbenchmark-dev \
  valgrind util-linux tmux \
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  wine wine64 fonts-wine xvfb xdotool imagemagick locales \
  gnuplot-nox time pkgconf dpkg-dev lintian file \
  nsis \
  emscripten chromium libfast-float-dev \
  python3-dev python3-pytest python3-venv python3-pip python3-setuptools python3-wheel \
  python3-distributed \
  texlive-latex-base texlive-science
# node runs the page's tests, npm installs their packages: Debian's, unless
# the machine already has them.
missing=()
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
# Wine shows Cyrillic only under a Russian locale.
if ! grep -qi '^ru_RU\.utf-\?8$' <<< "$(locale -a 2>/dev/null)"; then
  sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
fi
# puppeteer-core for the web page's tests, at the versions of the lock file.
(cd "$(dirname "$0")/../tests/web" && npm ci --ignore-scripts --no-audit --no-fund)
