# The X session the windowed smoke tests share, sourced after they have set
# QORIM, MKGAME, SAMPLE and WM ("openbox" or "bare"), and in X_TOOLS the
# further commands they need: the skip where the X tools are missing, a work folder, a copy of the sample titled
# "qorim smoke", Xvfb (DESK_W x DESK_H) with openbox when asked, and the
# helpers that read the game window's geometry and pixels.
#   x_make_game           builds $WORK/game from $WORK/src (edit it first)
#   x_start_game          starts the game in it (QPID), finds its window (WIN)
#   geometry, wait_for    the window's geometry, and a wait for a test of it
#   shot, xwd_field, xwd_pixel   screenshots and their pixels
for tool in Xvfb xwininfo xwd xprop ${X_TOOLS:-}; do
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
# A plain title, for the X tools to find the window by.
sed -i 's/^title = .*/title = qorim smoke/' "$WORK/src/game.ini"
x_make_game() { "$MKGAME" "$WORK/src" "$WORK/game" "$QORIM" >/dev/null || fail "mkgame failed"; }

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
  # openbox is ready once it has named its check window on the root; a busy
  # machine may take a while to start it.
  for _ in $(seq 1 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"
fi

export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$WORK"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

x_start_game() {
  cd "$WORK/game" || fail "no game folder"
  ./bin/qorim qs 2>"$WORK/stderr" &
  QPID=$!
  PIDS+=($QPID)
  WIN=""
  for _ in $(seq 1 200); do
    WIN=$(xwininfo -name "qorim smoke" 2>/dev/null | awk '/Window id:/ {print $4}')
    [ -n "$WIN" ] && break
    kill -0 "$QPID" 2>/dev/null || fail "qorim ended early: $(cat "$WORK/stderr")"
    sleep 0.05
  done
  [ -n "$WIN" ] || fail "no game window"
}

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
