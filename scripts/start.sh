#!/usr/bin/env bash
# Installs what is missing, builds the viewer and the sample province, and starts the viewer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install.sh"
bash "$root/scripts/build.sh"
build=${VXA_BUILD_DIR:-$root/build}
exec "$build/bin/41vxa3"
