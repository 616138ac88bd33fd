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

# shellcheck source=tests/smoke/x_session.sh
. "$(dirname "$0")/x_session.sh"

cat >"$WORK/src/scenario/00011.qs" <<'EOF'
    LAYER GROUP=1, INDEX=1, FILE="cg\bg01.bmp"
    WAIT MS=1000
    SCREENMODE FULLSCREEN=1
    WAIT MS=2000
    SCREENMODE FULLSCREEN=0
    WAIT MS=2000
    END
EOF
printf '\n[scenario]\nstart_script = 11\n' >>"$WORK/src/game.ini"
x_make_game
x_start_game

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
