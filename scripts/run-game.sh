#!/usr/bin/env bash
# Installs what is missing, builds the program and the game builder (not the
# tests), makes the sample game folder and starts the game in it. Extra
# arguments go to cmake --build.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build build/default --target qorim mkgame "$@"

GAME="$ROOT/build/game"
build/default/tools/mkgame sample "$GAME" build/default/qorim
cd "$GAME"
exec ./bin/qorim qs
