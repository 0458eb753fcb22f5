#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test twice: under C.UTF-8, then
# under the users' own settings (es_ES.UTF-8 at a 2x scale factor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install.sh"
bash "$root/scripts/build.sh"
build=${VXA_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
run() { ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600; }
echo "== tests under C.UTF-8"
LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE= run
echo "== tests under es_ES.UTF-8, 2x scale factor"
LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 LANGUAGE= QT_SCALE_FACTOR=2 run
