#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pip_test.sh PYTHON SOURCE_DIR SCRATCH: builds kmole for Python the way a
# user does, `pip install --no-build-isolation ./python`, offline, in a
# fresh virtual environment under SCRATCH (from a copy of the sources, so
# that the source tree is left as it was), and balances one equation with it.
set -euo pipefail
python=$1 source=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/src"
cp -r "$source/python" "$source/engine" "$scratch/src/"
"$python" -m venv --system-site-packages "$scratch/venv"
"$scratch/venv/bin/pip" install --quiet --no-index --no-build-isolation "$scratch/src/python"
cd "$scratch"
got=$("$scratch/venv/bin/python" -c 'import kmole; print(kmole.balance("FeO1.5+HCl=FeCl3+H2O").text, kmole.__version__)')
want="2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O $(sed -n 's/^#define KMOLE_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\).*/\2/p' "$source/engine/kmole.h" | paste -sd.)"
if [ "$got" != "$want" ]; then
  echo "pip-built kmole answered: $got"
  echo "expected:                 $want"
  exit 1
fi
# an sdist made from the same copy carries the engine and builds on its own
(cd "$scratch/src/python" && "$scratch/venv/bin/python" setup.py -q sdist -d "$scratch/dist" > /dev/null 2>&1)
tar xzf "$scratch/dist"/kmole-*.tar.gz -C "$scratch/dist"
"$python" -m venv --system-site-packages "$scratch/venv2"
"$scratch/venv2/bin/pip" install --quiet --no-index --no-build-isolation "$scratch/dist"/kmole-*/
got2=$("$scratch/venv2/bin/python" -c 'import kmole; print(kmole.balance("FeO1.5+HCl=FeCl3+H2O").text, kmole.__version__)')
if [ "$got2" != "$want" ]; then
  echo "kmole built from its sdist answered: $got2"
  exit 1
fi
echo "pip-built kmole $want, and from its sdist"
