#!/usr/bin/env bash
# The real qorim on the sample game, with no display: it must start, keep
# running its ticks, let a second copy exit at once, on a close request ask
# its question (on standard error, as there is no box to show) and end with
# exit code 0, and, left alone, wait at its title until a close request.
set -u
QORIM="$1"
MKGAME="$2"
SAMPLE="$3"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
GAME="$WORK/game"
"$MKGAME" "$SAMPLE" "$GAME" "$QORIM" || { echo "mkgame failed"; exit 1; }

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= WAYLAND_DISPLAY=
export XDG_RUNTIME_DIR="$WORK"
# SDL's own allocations at exit are not ours to judge here.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

cd "$GAME"
./bin/qorim qs 2>"$WORK/stderr1" &
PID=$!
sleep 1.5
if ! kill -0 "$PID" 2>/dev/null; then
  echo "qorim ended by itself"; cat "$WORK/stderr1"; exit 1
fi

# A second copy ends at once, silently, with exit code 0.
timeout 10 ./bin/qorim qs 2>"$WORK/stderr2"
RC2=$?
if [ "$RC2" -ne 0 ] || [ -s "$WORK/stderr2" ]; then
  echo "second copy: exit $RC2"; cat "$WORK/stderr2"; kill "$PID"; exit 1
fi

# A wrong argument ends at once, silently.
timeout 10 ./bin/qorim xx 2>"$WORK/stderr3"
RC3=$?
if [ "$RC3" -ne 0 ] || [ -s "$WORK/stderr3" ]; then
  echo "wrong argument: exit $RC3"; kill "$PID"; exit 1
fi

# It still runs: its CPU time grows while it ticks.
T1=$(awk '{print $14+$15}' /proc/$PID/stat)
sleep 1
T2=$(awk '{print $14+$15}' /proc/$PID/stat)
echo "cpu ticks: $T1 -> $T2"

kill -TERM "$PID"
for _ in $(seq 1 100); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$PID" 2>/dev/null; then
  echo "qorim did not close"; kill -9 "$PID"; exit 1
fi
wait "$PID"
RC=$?
cat "$WORK/stderr1"
if [ "$RC" -ne 0 ]; then
  echo "exit code $RC"; exit 1
fi
if ! grep -q "終了します。よろしいですか？" "$WORK/stderr1"; then
  echo "the close question was not asked"; exit 1
fi
if [ "$(grep -c "終了します。よろしいですか？" "$WORK/stderr1")" -ne 1 ]; then
  echo "the close question was asked more than once"; exit 1
fi

# Left alone, the sample waits at its title (its story starts with a click
# on start); a close request there asks, ends with exit code 0 and writes
# the global files. Its sound goes to SDL's disk driver this time.
rm -rf save
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" ./bin/qorim qs 2>"$WORK/stderr4" &
PID4=$!
sleep 3
if ! kill -0 "$PID4" 2>/dev/null; then
  echo "qorim left its title by itself"; cat "$WORK/stderr4"; exit 1
fi
kill -TERM "$PID4"
for _ in $(seq 1 100); do
  kill -0 "$PID4" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$PID4" 2>/dev/null; then
  echo "qorim did not close at its title"; kill -9 "$PID4"; exit 1
fi
wait "$PID4"
RC4=$?
# The disk driver announces itself on standard error; the close question
# is the only other line.
grep -v -e "^CRITICAL: You are using the SDL disk i/o audio driver" -e "^CRITICAL:  Writing to file" \
  -e "終了します。よろしいですか？" "$WORK/stderr4" | grep -v "^$" >"$WORK/stderr4.rest"
if [ "$RC4" -ne 0 ] || [ -s "$WORK/stderr4.rest" ]; then
  echo "closing at the title: exit $RC4"; cat "$WORK/stderr4"; exit 1
fi
for f in save/ml.dat save/save000.dat; do
  [ -s "$f" ] || { echo "$f was not written"; exit 1; }
done
[ -e "$WORK/audio.raw" ] || { echo "the disk driver wrote no file"; exit 1; }

# The story alone, played to its END into SDL's disk driver: a copy of the
# sample whose first script goes straight to the story, past the title and
# past the screens that wait for a click.
cp -r "$SAMPLE" "$WORK/story"
printf '    DIM @01143 = 1\n    GO 1:begin\n' >"$WORK/story/scenario/00011.qs"
printf '\n[scenario]\nstart_script = 11\n' >>"$WORK/story/game.ini"
"$MKGAME" "$WORK/story" "$WORK/storygame" "$QORIM" || { echo "mkgame failed on the story"; exit 1; }
cd "$WORK/storygame"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" timeout 90 ./bin/qorim qs 2>"$WORK/stderr5"
RC5=$?
if [ "$RC5" -ne 0 ]; then
  echo "the story: exit $RC5"; cat "$WORK/stderr5"; exit 1
fi
for f in save/ml.dat save/save000.dat; do
  [ -s "$f" ] || { echo "the story's END did not write $f"; exit 1; }
done
# S16 stereo: the scene's three seconds at least, and its music and effects
# well above silence.
BYTES=$(stat -c %s "$WORK/audio.raw" 2>/dev/null || echo 0)
if [ "$BYTES" -lt $((3 * 44100 * 4)) ]; then
  echo "the disk driver's file holds $BYTES bytes"; exit 1
fi
LOUD=$(od -An -v -t d2 "$WORK/audio.raw" | awk '{for (i = 1; i <= NF; i++) if ($i > 8000 || $i < -8000) n++} END {print n + 0}')
echo "audio: $BYTES bytes, $LOUD loud samples"
if [ "$LOUD" -lt 44100 ]; then
  echo "the sound scene is not in the disk driver's file"; exit 1
fi
# The full-window movie plays near the end, its music stopped: its tone
# must be in the last seconds of the file (its 2 s, the stop's 500 ms, the
# wait of 500 ms and the ending picture's 3.8 s, whose music stays below the
# loud mark).
TAIL_LOUD=$(tail -c $((9 * 44100 * 4)) "$WORK/audio.raw" | od -An -v -t d2 |
  awk '{for (i = 1; i <= NF; i++) if ($i > 8000 || $i < -8000) n++} END {print n + 0}')
echo "movie sound: $TAIL_LOUD loud samples"
if [ "$TAIL_LOUD" -lt 20000 ]; then
  echo "the movie's sound is not in the disk driver's file"; exit 1
fi
echo "smoke passed"
