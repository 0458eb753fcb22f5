#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test twice: under C.UTF-8, then
# under the users' own settings (es_ES.UTF-8 at a 2x scale factor); then the whole suite again under
# the address and undefined-behaviour sanitizers, in its own build folder (VXA_SIN_SANITIZADORES=1
# leaves that stage out, for a quick run by hand).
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
if [ "${VXA_SIN_SANITIZADORES:-0}" != 1 ]; then
  echo "== tests under the address and undefined-behaviour sanitizers"
  bash "$root/scripts/test-sanitizers.sh"
fi
