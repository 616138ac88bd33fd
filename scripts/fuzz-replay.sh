#!/usr/bin/env bash
# Replays every fuzz target over its seed corpus (fuzz/corpus/<target>/) and
# the empty input, which libFuzzer always tries first.
# With a second argument N, fuzzes each target for N seconds instead
# (FUZZ_PARALLEL targets at once, default 1) and prints, per target, the
# executions, the coverage reached and the findings.
# Logs and reproducers go to the build folder: <target>.log, and
# <target>-crash-..., <target>-leak-..., <target>-timeout-..., <target>-oom-...
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-build/fuzz}" && pwd)"
SECONDS_EACH="${2:-}"
PARALLEL="${FUZZ_PARALLEL:-1}"
cd "$ROOT"

# Lines libFuzzer prints on every run; anything else is a report.
ROUTINE='^(INFO: |Dictionary: [0-9]+ entries|Running: |Executed |\*\*\*|MERGE|#[0-9]+|Done [0-9]+ runs|stat::|.*: Running [0-9]+ inputs|$)'
PROBLEM='ERROR|runtime error|SUMMARY|WARNING|deadly signal|leak'

findings() {  # target name: its reproducers in the build folder
  { ls "$BUILD/$1"-crash-* "$BUILD/$1"-leak-* "$BUILD/$1"-timeout-* "$BUILD/$1"-oom-* 2>/dev/null || true; } | wc -l
}

status=0
count=0
targets=()
for bin in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  targets+=("$(basename "$bin")")
done

if [ -z "$SECONDS_EACH" ]; then
  empty="$BUILD/fuzz-empty-input"
  : >"$empty"
  for name in "${targets[@]}"; do
    corpus="$ROOT/fuzz/corpus/$name"
    log="$BUILD/$name.log"
    count=$((count + 1))
    files=("$empty")
    for f in "$corpus"/*; do [ -e "$f" ] && files+=("$f"); done
    rc=0
    "$BUILD/fuzz/$name" -runs=0 -artifact_prefix="$BUILD/$name-" "${files[@]}" >"$log" 2>&1 || rc=$?
    if [ "$rc" -ne 0 ] || grep -Evq "$ROUTINE" "$log"; then
      echo "== $name reported (exit $rc):"
      cat "$log"
      if [ "$rc" -ne 0 ] || grep -Eq "$PROBLEM" "$log"; then status=1; fi
    fi
    echo "replayed $name: ${#files[@]} inputs"
  done
  echo "fuzz targets: $count"
  exit $status
fi

# Long runs: each target grows a copy of its corpus for SECONDS_EACH seconds.
run_one() {
  local name="$1" work log rc=0
  work="$(mktemp -d)"
  log="$BUILD/$name.log"
  cp -r "$ROOT/fuzz/corpus/$name"/. "$work"/ 2>/dev/null || true
  "$BUILD/fuzz/$name" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$BUILD/$name-" "$work" "$ROOT/fuzz/corpus/$name" >"$log" 2>&1 || rc=$?
  echo "$rc" >"$BUILD/$name.rc"
  rm -rf "$work"
}

declare -A before
for name in "${targets[@]}"; do
  before[$name]="$(findings "$name")"
  mkdir -p "$ROOT/fuzz/corpus/$name"
  echo "fuzzing $name for ${SECONDS_EACH}s"
  run_one "$name" &
  while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
done
wait || true

printf '%-18s %12s %8s %8s %9s %5s\n' target executions cov ft findings exit
for name in "${targets[@]}"; do
  log="$BUILD/$name.log"
  rc="$(cat "$BUILD/$name.rc" 2>/dev/null || echo '?')"
  execs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)"
  last="$(grep -E 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)"
  cov="$(echo "$last" | sed -nE 's/.*cov: ([0-9]+).*/\1/p')"
  ft="$(echo "$last" | sed -nE 's/.*ft: ([0-9]+).*/\1/p')"
  new=$(($(findings "$name") - ${before[$name]}))
  printf '%-18s %12s %8s %8s %9s %5s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$new" "$rc"
  if [ "$rc" != 0 ] || [ "$new" -gt 0 ]; then status=1; fi
done
echo "fuzz targets: ${#targets[@]}; logs and reproducers in $BUILD"
exit $status
