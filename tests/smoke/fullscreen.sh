#!/usr/bin/env bash
# The real qorim under Xvfb, with openbox as the window manager ("openbox")
# or with none ("bare"): a copy of the sample whose first script shows a
# picture in the window, goes full screen, comes back to the window and ends.
# Full screen must cover the 1280 x 1024 desktop with the 640 x 480 game
# scaled between black bars; back in the window the game is 640 x 480 again
# with its frame at the screen's top-left corner, the caption on the screen.
# Exit code 77 (a skip) where Xvfb, openbox or the X tools are missing.
set -u
QORIM="$1"
MKGAME="$2"
SAMPLE="$3"
WM="$4"

for tool in Xvfb xwininfo xwd xprop; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
if [ "$WM" = openbox ] && ! command -v openbox >/dev/null; then
  echo "no openbox: skipped"; exit 77
fi

DESK_W=1280
DESK_H=1024
WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "$WM: $*"; exit 1; }

cp -r "$SAMPLE" "$WORK/src"
cat >"$WORK/src/scenario/00011.qs" <<'EOF'
    LAYER GROUP=1, INDEX=1, FILE="cg\bg01.bmp"
    WAIT MS=1000
    SCREENMODE FULLSCREEN=1
    WAIT MS=2000
    SCREENMODE FULLSCREEN=0
    WAIT MS=2000
    END
EOF
# A plain title, for the X tools to find the window by.
sed -i 's/^title = .*/title = qorim smoke/' "$WORK/src/game.ini"
printf '\n[scenario]\nstart_script = 11\n' >>"$WORK/src/game.ini"
"$MKGAME" "$WORK/src" "$WORK/game" "$QORIM" >/dev/null || fail "mkgame failed"

# Xvfb picks a free display and names it on descriptor 3.
Xvfb -displayfd 3 -br -screen 0 ${DESK_W}x${DESK_H}x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
PIDS+=($!)
for _ in $(seq 1 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.05
done
[ -s "$WORK/display" ] || { cat "$WORK/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -1 "$WORK/display")"
if [ "$WM" = openbox ]; then
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  # openbox is ready once it has named its check window on the root.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"
fi

export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$WORK"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
cd "$WORK/game"
./bin/qorim qs 2>"$WORK/stderr" &
QPID=$!
PIDS+=($QPID)

# The client window's geometry: absolute x y, x y inside its parent (the
# frame, under a window manager), width, height.
geometry() {
  xwininfo -id "$WIN" 2>/dev/null | awk '
    /Absolute upper-left X/ {ax = $NF} /Absolute upper-left Y/ {ay = $NF}
    /Relative upper-left X/ {rx = $NF} /Relative upper-left Y/ {ry = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF}
    END {print ax, ay, rx, ry, w, h}'
}
# Waits up to 5 s, while qorim runs, for the geometry to satisfy the test
# in $1 (over the variables AX AY RX RY W H); the last geometry stays in them.
wait_for() {
  for _ in $(seq 1 100); do
    kill -0 "$QPID" 2>/dev/null || return 1
    local g
    g=$(geometry)
    if [ -n "${g// /}" ]; then
      read -r AX AY RX RY W H <<<"$g"
      eval "$1" && return 0
    fi
    sleep 0.05
  done
  return 1
}
# A 32-bit big-endian field of an xwd file's header, by number.
xwd_field() { od -An -tu4 --endian=big -j $(($2 * 4)) -N4 "$1" | tr -d ' '; }
# The colour bits of pixel (x, y) of an xwd picture: 0 for black.
xwd_pixel() {
  local f=$1 x=$2 y=$3 endian=little
  [ "$(xwd_field "$f" 7)" = 1 ] && endian=big
  local off=$(($(xwd_field "$f" 0) + $(xwd_field "$f" 19) * 12 + y * $(xwd_field "$f" 12) + x * $(xwd_field "$f" 11) / 8))
  local masks=$(($(xwd_field "$f" 14) | $(xwd_field "$f" 15) | $(xwd_field "$f" 16)))
  echo $(($(od -An -tu4 --endian=$endian -j "$off" -N4 "$f" | tr -d ' ') & masks))
}
shot() { xwd -silent "$@" -out "$WORK/shot.xwd" || fail "xwd failed"; }

WIN=""
for _ in $(seq 1 200); do
  WIN=$(xwininfo -name "qorim smoke" 2>/dev/null | awk '/Window id:/ {print $4}')
  [ -n "$WIN" ] && break
  kill -0 "$QPID" 2>/dev/null || fail "qorim ended early: $(cat "$WORK/stderr")"
  sleep 0.05
done
[ -n "$WIN" ] || fail "no game window"

wait_for '[ "$W" = 640 ] && [ "$H" = 480 ]' || fail "the window is ${W}x$H at first"

# Full screen: the whole desktop, the picture scaled to 1280 x 960 between
# two bars of 32 rows.
wait_for '[ "$W" = $DESK_W ] && [ "$H" = $DESK_H ] && [ "$AX" = 0 ] && [ "$AY" = 0 ]' ||
  fail "full screen: the window is ${W}x$H at $AX,$AY"
sleep 0.3
shot -id "$WIN"
SW=$(xwd_field "$WORK/shot.xwd" 4)
SH=$(xwd_field "$WORK/shot.xwd" 5)
echo "$WM: full screen ${SW}x$SH"
[ "$SW" = $DESK_W ] && [ "$SH" = $DESK_H ] || fail "the full-screen shot is ${SW}x$SH"
for y in 8 $((DESK_H - 8)); do
  [ "$(xwd_pixel "$WORK/shot.xwd" 640 $y)" = 0 ] || fail "full screen: no black bar at row $y"
done
for y in 40 512 $((DESK_H - 40)); do
  [ "$(xwd_pixel "$WORK/shot.xwd" 640 $y)" != 0 ] || fail "full screen: no picture at row $y"
done

# Back in the window: 640 x 480, its frame at (0, 0), the client inside the
# frame's left and top borders (the caption above it, on the screen).
if [ "$WM" = openbox ]; then
  placed='[ "$W" = 640 ] && [ "$H" = 480 ] && [ $((AX - RX)) = 0 ] && [ $((AY - RY)) = 0 ] && [ "$RY" -gt "$RX" ]'
else
  placed='[ "$W" = 640 ] && [ "$H" = 480 ] && [ "$AX" = 0 ] && [ "$AY" = 0 ]'
fi
wait_for "$placed" || fail "back in the window: ${W}x$H at $AX,$AY, $RX,$RY inside its frame"
echo "$WM: back in the window ${W}x$H at $AX,$AY, frame at $((AX - RX)),$((AY - RY))"
sleep 0.3
shot -id "$WIN"
[ "$(xwd_field "$WORK/shot.xwd" 4)x$(xwd_field "$WORK/shot.xwd" 5)" = 640x480 ] || fail "the window's shot is not 640x480"
[ "$(xwd_pixel "$WORK/shot.xwd" 320 8)" != 0 ] || fail "the window shows no picture"
shot -root
if [ "$WM" = openbox ]; then
  # The caption is drawn in the rows above the client.
  [ "$(xwd_pixel "$WORK/shot.xwd" 320 $((RY / 2)))" != 0 ] || fail "no caption above the window"
fi
# Beside and below the window the desktop is bare again.
[ "$(xwd_pixel "$WORK/shot.xwd" 1000 800)" = 0 ] || fail "the desktop is still covered"

# The script's END closes the program.
for _ in $(seq 1 200); do
  kill -0 "$QPID" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$QPID" 2>/dev/null && fail "qorim did not end"
wait "$QPID"
RC=$?
[ "$RC" -eq 0 ] || fail "exit code $RC: $(cat "$WORK/stderr")"
echo "$WM: passed"
