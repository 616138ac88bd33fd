#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build, the
# AddressSanitizer + UBSan build, and the fuzz targets on their seed corpus,
# each with warnings as errors, after the include and format checks.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

JOBS="$(nproc)"
bash scripts/install-deps.sh

echo "== include check"
bash scripts/check-includes.sh

echo "== format check"
bash scripts/check-format.sh

echo "== normal build"
cmake --preset default -DQO_WERROR=ON >/dev/null
cmake --build build/default -j "$JOBS"
ctest --test-dir build/default --output-on-failure -j "$JOBS"

echo "== sanitizer build"
cmake --preset asan -DQO_WERROR=ON >/dev/null
cmake --build build/asan -j "$JOBS"
# The blits over every byte combination run in the normal build only: too
# slow under the sanitizers.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$JOBS" -LE exhaustive

echo "== fuzz targets on their seed corpus"
cmake --preset fuzz -DQO_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$JOBS"
bash scripts/fuzz-replay.sh build/fuzz
