#!/usr/bin/env bash
# The real qorim at the sample's title under Xvfb and openbox, minimized
# and restored: minimized it presents nothing, so it takes less of the
# processor while the title runs on; restored, its whole picture is back.
# Prints the processor time at the title, visible and minimized, in per
# cent of one core. Exit code 77 (a skip) where the X tools are missing.
set -u
QORIM="$1"
MKGAME="$2"
SAMPLE="$3"
WM=openbox
X_TOOLS=xdotool

# shellcheck source=tests/smoke/x_session.sh
. "$(dirname "$0")/x_session.sh"

x_make_game
x_start_game
wait_for '[ "$W" = 640 ] && [ "$H" = 480 ]' || fail "the window is ${W}x$H at first"

# Processor time of qorim over 2 s, in per cent of one core.
cpu_percent() {
  local t1 t2
  t1=$(awk '{print $14 + $15}' "/proc/$QPID/stat")
  sleep 2
  t2=$(awk '{print $14 + $15}' "/proc/$QPID/stat")
  echo $(((t2 - t1) * 100 / (2 * $(getconf CLK_TCK))))
}
# A few pixels of the title's still background, as the window shows them.
title_pixels() {
  shot -id "$WIN"
  for p in "20 20" "320 60" "600 20" "20 300"; do
    # shellcheck disable=SC2086
    xwd_pixel "$WORK/shot.xwd" $p
  done | tr '\n' ' '
}
iconic() { xprop -id "$WIN" WM_STATE 2>/dev/null | grep -q "Iconic"; }

sleep 1.5
BEFORE=$(title_pixels)
[ "$BEFORE" != "0 0 0 0 " ] || fail "the title shows nothing"
VISIBLE=$(cpu_percent)

xdotool windowminimize "$WIN"
for _ in $(seq 1 100); do
  iconic && break
  sleep 0.05
done
iconic || fail "the window was not minimized"
sleep 0.3
MINIMIZED=$(cpu_percent)
kill -0 "$QPID" 2>/dev/null || fail "qorim ended while minimized: $(cat "$WORK/stderr")"
echo "cpu at the title: visible ${VISIBLE}%, minimized ${MINIMIZED}%"

xdotool windowactivate --sync "$WIN" 2>/dev/null || xdotool windowmap --sync "$WIN"
for _ in $(seq 1 100); do
  iconic || break
  sleep 0.05
done
iconic && fail "the window was not restored"
sleep 0.5
AFTER=$(title_pixels)
[ "$AFTER" = "$BEFORE" ] || fail "restored, the window shows $AFTER instead of $BEFORE"
# Minimized, the title's frames are composed but not presented, which is
# most of their cost: at most half of the visible time where that is
# measurable at all.
if [ "$VISIBLE" -ge 6 ] && [ $((MINIMIZED * 2)) -gt "$VISIBLE" ]; then
  fail "minimized it still takes ${MINIMIZED}% of a core"
fi
echo "$WM: passed"
