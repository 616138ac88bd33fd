#!/usr/bin/env bash
# Plays the sample with the random player for many seeds, one program a seed,
# JOBS at once, and prints each failing seed with what it found:
#   scripts/random-long.sh [SEEDS] [FIRST] [BUILD_DIR]
# SEEDS seeds from FIRST (default 1000 from 1) in BUILD_DIR (default
# build/default; build/asan plays under the sanitizers, slower and untimed).
# FRAMES sets the frames a seed (default 100000), TIMEOUT the seconds one
# seed may take (default 600). A failing seed's log and road (a recording of
# its inputs, see tests/support/playback.h) land in BUILD_DIR/random; play a
# seed alone, or replay its road (QO_PLAY_TRACE=1 prints each change of game
# mode), with
#   QO_RANDOM_SEED=N BUILD_DIR/tests/e2e/test_random_play --gtest_filter=RandomPlay.TheSeedGiven
#   QO_RANDOM_REPLAY=BUILD_DIR/random/seed-N.rec BUILD_DIR/tests/e2e/test_random_play \
#       --gtest_filter=RandomPlay.TheRoadGiven
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

SEEDS="${1:-1000}"
FIRST="${2:-1}"
BUILD="${3:-build/default}"
JOBS="${JOBS:-$(nproc)}"
export QO_RANDOM_FRAMES="${FRAMES:-100000}"
TIMEOUT="${TIMEOUT:-600}"

cmake --preset "$(basename "$BUILD")" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target test_random_play
OUT="$(cd "$BUILD" && pwd)/random"
mkdir -p "$OUT"
rm -f "$OUT"/seed-*.log "$OUT"/seed-*.rec
# A copy, so that a build during the run does not change the player.
PROGRAM="$OUT/test_random_play"
cp "$BUILD/tests/e2e/test_random_play" "$PROGRAM"
export QO_SOURCE_DIR="${QO_SOURCE_DIR:-$ROOT}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One seed: its log kept only when it fails (a failed check, a crash, a
# sanitizer report or the timeout).
play_seed() {
    local seed="$1" log="$OUT/seed-$1.log" rc=0
    QO_RANDOM_SEED="$seed" QO_RANDOM_ROAD="$OUT/seed-$seed.rec" \
        timeout "$TIMEOUT" "$PROGRAM" --gtest_filter=RandomPlay.TheSeedGiven >"$log" 2>&1 || rc=$?
    if [ "$rc" -eq 0 ]; then
        rm -f "$log" "$OUT/seed-$seed.rec"
        echo "ok $seed"
    else
        # 124: the timeout; above 128: the signal that ended it.
        echo "exit status $rc" >>"$log"
        echo "FAIL $seed"
    fi
}
export -f play_seed
export OUT PROGRAM TIMEOUT

START=$(date +%s)
seq "$FIRST" $((FIRST + SEEDS - 1)) | xargs -P "$JOBS" -I{} bash -c 'play_seed {}' >"$OUT/results.txt"
END=$(date +%s)

FAILED=$(grep -c '^FAIL' "$OUT/results.txt" || true)
echo "random play: $SEEDS seeds from $FIRST, $QO_RANDOM_FRAMES frames each, $((END - START)) s, $FAILED failed"
for seed in $(grep '^FAIL' "$OUT/results.txt" | cut -d' ' -f2 | sort -n); do
    log="$OUT/seed-$seed.log"
    # What it found: the failure (which names the seed) up to its last
    # inputs, else the sanitizer's report or the exit status.
    what=$(awk '/^\[random\] failure: /{on=1; sub(/^\[random\] failure: /, "")} /^  last inputs:/{exit}
                on && NF{printf "%s%s", sep, $0; sep=" "}' "$log")
    if [ -z "$what" ]; then
        what="seed $seed: $(grep -m1 -E 'ERROR: AddressSanitizer|runtime error' "$log" || tail -n 1 "$log")"
    fi
    echo "$what"
done
[ "$FAILED" -eq 0 ]
