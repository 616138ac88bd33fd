#!/usr/bin/env bash
# Installs what is missing, builds the program and the sample game folder,
# and starts the game in it. Extra arguments go to cmake --build.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build build/default "$@"

GAME="$ROOT/build/game"
build/default/tools/mkgame sample "$GAME" build/default/qorim
cd "$GAME"
exec ./bin/qorim qs
