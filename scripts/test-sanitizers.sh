#!/usr/bin/env bash
# Builds everything under the address and undefined-behaviour sanitizers into build-asan/ (or
# $VXA_ASAN_BUILD_DIR) and runs each test binary whole: one process for all its tests, so that
# whatever one test leaves behind meets the next. Any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VXA_ASAN_BUILD_DIR:-$root/build-asan}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVXA_SANITIZE=ON "$@"
fi
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
# Leaks are left out: Qt, fontconfig and the browser engine keep their caches to the end. The
# browser engine's own library, built without the sanitizer, frees with a mismatched size.
export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:new_delete_type_mismatch=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
cd "$build/tests"
# shellcheck disable=SC2016
find . -maxdepth 1 -name 'test_*' -type f -executable -printf '%f\n' | sort |
  xargs -P "$(nproc)" -I{} sh -c 'if ./{} --gtest_brief=1 >"$0/{}.log" 2>&1; then echo "passed {}"; else echo "FAILED {}"; fi' "$logs" |
  tee "$logs/summary"
if grep -q '^FAILED' "$logs/summary"; then
  for t in $(sed -n 's/^FAILED //p' "$logs/summary"); do
    echo "==== $t"
    tail -n 80 "$logs/$t.log"
  done
  exit 1
fi
