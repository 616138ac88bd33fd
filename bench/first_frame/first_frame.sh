#!/usr/bin/env bash
# Start to the first non-black frame: the game on the sample against a bare
# SDL program that opens a window and presents once, both under SDL's
# offscreen video driver and the present probe, timed as whole processes in
# pairs. Prints each program's median and their ratio.
#   bench/first_frame/first_frame.sh [BUILD_DIR] [RUNS]
# BUILD_DIR is a build with the game and the tools (default build/bench).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="${1:-$ROOT/build/bench}"
RUNS="${2:-21}"
BUILD="$(cd "$BUILD" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

SDL_CFLAGS="$(pkg-config --cflags sdl2)"
SDL_LIBS="$(pkg-config --libs sdl2)"
cc -O2 -shared -fPIC -o "$WORK/present_probe.so" "$ROOT/bench/first_frame/present_probe.c" -ldl
# shellcheck disable=SC2086
cc -O2 -o "$WORK/bare_sdl" "$ROOT/bench/first_frame/bare_sdl.c" $SDL_CFLAGS $SDL_LIBS
"$BUILD/tools/mkgame" "$ROOT/sample" "$WORK/game" "$BUILD/qorim" >/dev/null

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A runtime folder of its own, so that a game already running elsewhere does
# not hold the single-instance lock.
mkdir -p "$WORK/run" && chmod 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run"

# Microseconds from the start of one process under the probe to its first
# picture, as the probe saw the clock then.
run_once() {
    local t0 line
    t0=$EPOCHREALTIME
    (cd "$1" && LD_PRELOAD="$WORK/present_probe.so" "${@:2}" 2>>"$WORK/probe.log" >/dev/null) || true
    line=$(tail -n 1 "$WORK/probe.log")
    # A program that ends without its first picture is not measured.
    [[ "$line" =~ ^first-lit-present\ at\ ([0-9]+): ]] || { echo "no picture from ${*:2}" >&2; exit 1; }
    echo $((BASH_REMATCH[1] - ${t0/./}))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# A warm-up of each, then the pairs.
run_once "$WORK" "$WORK/bare_sdl" >/dev/null
run_once "$WORK/game" ./bin/qorim qs >/dev/null
: >"$WORK/probe.log"
for ((i = 0; i < RUNS; i++)); do
    run_once "$WORK" "$WORK/bare_sdl" >>"$WORK/bare.txt"
    run_once "$WORK/game" ./bin/qorim qs >>"$WORK/game.txt"
done
BARE=$(median <"$WORK/bare.txt")
GAME=$(median <"$WORK/game.txt")
echo "bare SDL program: median ${BARE} us over $RUNS runs"
echo "game (sample):    median ${GAME} us over $RUNS runs"
awk -v g="$GAME" -v b="$BARE" 'BEGIN { printf "ratio: %.2fx\n", g / b }'
echo "the game's presents before its first picture:"
sed 's/ at [0-9]*//' "$WORK/probe.log" | sort | uniq -c
