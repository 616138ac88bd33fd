#!/usr/bin/env bash
# Runs every fuzz target for a while (default 60 s each), growing the corpus.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build build/fuzz
bash scripts/fuzz-replay.sh build/fuzz "${1:-60}"
