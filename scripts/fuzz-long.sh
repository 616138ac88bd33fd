#!/usr/bin/env bash
# Runs every fuzz target for a while (default 60 s each; FUZZ_PARALLEL
# targets at once), then prints per target the executions, coverage (cov,
# ft) and findings; reproducers land in build/fuzz.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build build/fuzz
bash scripts/fuzz-replay.sh build/fuzz "${1:-60}"
