#!/usr/bin/env bash
# Replays every fuzz target over its seed corpus (fuzz/corpus/<target>/).
# With a second argument N, fuzzes each target for N seconds instead.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-build/fuzz}" && pwd)"
SECONDS_EACH="${2:-}"
cd "$ROOT"

status=0
count=0
for bin in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name="$(basename "$bin")"
  corpus="$ROOT/fuzz/corpus/$name"
  mkdir -p "$corpus"
  count=$((count + 1))
  if [ -n "$SECONDS_EACH" ]; then
    work="$(mktemp -d)"
    cp -r "$corpus"/. "$work"/ 2>/dev/null || true
    echo "fuzzing $name for ${SECONDS_EACH}s"
    "$bin" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 "$work" "$corpus" || status=1
    rm -rf "$work"
  else
    files=("$corpus"/*)
    if [ -e "${files[0]}" ]; then
      "$bin" -runs=0 "${files[@]}" >/dev/null 2>"$BUILD/$name.log" || { cat "$BUILD/$name.log"; status=1; }
    fi
    echo "replayed $name: $(ls "$corpus" | wc -l) inputs"
  fi
done
echo "fuzz targets: $count"
exit $status
