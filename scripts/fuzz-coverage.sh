#!/usr/bin/env bash
# The edges a fuzz target reaches in named functions and source files:
#   scripts/fuzz-coverage.sh [-t SECONDS] [-c CORPUS] TARGET NAME...
# Replays the corpus (fuzz/corpus/TARGET unless -c gives another folder)
# with libFuzzer's -print_coverage=1 and prints, per NAME, "reached/total"
# edges: a NAME with a slash or ending in .cpp/.h is a source file (every
# function in it, by path suffix), any other a function (CmdBgm, or a
# qualified name as the coverage lists it, without its parameters).
# With -t, the target first grows a copy of the corpus for SECONDS seconds
# (its executions and cov/ft are printed) and that copy is replayed; the copy
# is kept under build/fuzz/<target>.grown for the next merge.
# BUILD gives the fuzz build folder (default build/fuzz).
# The edges libFuzzer counts include the sanitizers' check blocks (a report
# call each), which no sound input reaches, and its -print_coverage misses
# blocks that ran; with -s the corpus is replayed instead by a build with
# clang's source-based coverage (build/fuzz-cov, configured and built here
# on first use), and each NAME gets "branches reached/total, regions
# reached/total" as llvm-cov counts them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${BUILD:-$ROOT/build/fuzz}" && pwd)"
SECONDS_EACH=0
CORPUS=""
SOURCE=0
while getopts "t:c:s" opt; do
  case "$opt" in
    t) SECONDS_EACH="$OPTARG" ;;
    c) CORPUS="$(cd "$OPTARG" && pwd)" ;;
    s) SOURCE=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-t SECONDS] [-c CORPUS] [-s] TARGET NAME..." >&2; exit 2; }
TARGET="$1"
shift
BIN="$BUILD/fuzz/$TARGET"
[ -x "$BIN" ] || { echo "no $BIN: build the fuzz preset first" >&2; exit 1; }
CORPUS="${CORPUS:-$ROOT/fuzz/corpus/$TARGET}"

if [ "$SECONDS_EACH" -gt 0 ]; then
  grown="$BUILD/$TARGET.grown"
  rm -rf "$grown"
  mkdir -p "$grown"
  cp -r "$CORPUS"/. "$grown"/ 2>/dev/null || true
  log="$BUILD/$TARGET.coverage-run.log"
  "$BIN" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$BUILD/$TARGET-" "$grown" >"$log" 2>&1 || echo "$TARGET: the run stopped early (see $log)"
  execs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)"
  last="$(grep -E 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)"
  echo "$TARGET: ${execs:-?} executions in ${SECONDS_EACH}s," \
    "cov $(echo "$last" | sed -nE 's/.*cov: ([0-9]+).*/\1/p')" \
    "ft $(echo "$last" | sed -nE 's/.*ft: ([0-9]+).*/\1/p')," \
    "corpus $(find "$grown" -type f | wc -l) files"
  CORPUS="$grown"
fi

report="$(mktemp)"
trap 'rm -f "$report"' EXIT

if [ "$SOURCE" = 1 ]; then
  cov="$ROOT/build/fuzz-cov"
  if [ ! -f "$cov/CMakeCache.txt" ]; then
    flags="-fprofile-instr-generate -fcoverage-mapping"
    (cd "$ROOT" && cmake --preset fuzz -B "$cov" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null)
  fi
  cmake --build "$cov" -j "${JOBS:-6}" --target "$TARGET" >/dev/null
  raw="$(mktemp -d)"
  trap 'rm -f "$report"; rm -rf "$raw"' EXIT
  LLVM_PROFILE_FILE="$raw/%p.profraw" "$cov/fuzz/$TARGET" -runs=0 "$CORPUS" >/dev/null 2>&1 || true
  llvm-profdata merge -sparse "$raw"/*.profraw -o "$raw/all.profdata"
  # Every function of the project's sources: file, demangled name, regions
  # and branches (total, missed).
  llvm-cov report "$cov/fuzz/$TARGET" -instr-profile="$raw/all.profdata" --show-functions \
    $(cd "$ROOT" && ls -d app blit display image layer movie pack platform save screens script sound text) 2>/dev/null |
    awk '/^File /{f=$2; gsub(/[\x27:]/, "", f); next} NF==10 && $2 ~ /^[0-9]+$/ {n=$1; sub(/^.*:/, "", n); print f "\t" n "\t" $2 "\t" $3 "\t" $8 "\t" $9}' |
    c++filt >"$report"
  for name in "$@"; do
    awk -F'\t' -v want="$name" '
      {
        isfile = want ~ /\// || want ~ /\.(cpp|h)$/
        if (isfile) hit = length($1) >= length(want) && substr($1, length($1) - length(want) + 1) == want
        else hit = index($2, want "(") == 1 && index(substr($2, length(want) + 1), ")::") == 0
        if (hit) { r += $3; rm += $4; b += $5; bm += $6 }
      }
      END { printf "  %-28s branches %d/%d, regions %d/%d\n", want, b - bm, b, r - rm, r }' "$report"
  done
  exit 0
fi
"$BIN" -runs=0 -print_coverage=1 "$CORPUS" 2>&1 | grep -E '^(UN)?COVERED_FUNC: ' >"$report" || true

for name in "$@"; do
  awk -v want="$name" '
    {
      # COVERED_FUNC: hits: H edges: A/B NAME(PARAMS) PATH:LINE
      split($5, e, "/")
      where = $NF
      sub(/:[0-9]+$/, "", where)
      fn = $0
      sub(/^[^ ]+ hits: [0-9]+ edges: [0-9]+\/[0-9]+ /, "", fn)
      sub(/ [^ ]+$/, "", fn)
      isfile = want ~ /\// || want ~ /\.(cpp|h)$/
      if (isfile) {
        hit = length(where) >= length(want) && substr(where, length(where) - length(want) + 1) == want
      } else {
        hit = index(fn, want "(") == 1 && fn ~ /\)( const)?$/ && index(substr(fn, length(want) + 1), ")::") == 0
      }
      if (hit) { a += e[1]; b += e[2] }
    }
    END { printf "  %-28s %d/%d\n", want, a, b }' "$report"
done
