#!/usr/bin/env bash
# The include check: every #include "..." of the game code and the platform
# layer must point at its own room (top folder) or a room below it in the
# order written here. Prints the includes that run against the order, the
# room pairs that include each other, and fails on any include against the
# order that the allow-list below does not name.
#
#   bash scripts/check-includes.sh          # check
#   bash scripts/check-includes.sh -v       # also list the allowed ones
#
# The order, bottom to top (HACKING.md carries the same list):
#
#   platform   our platform layer; includes nothing of the game
#   base       process-wide state: messages and the quit request, settings
#              and engine-configuration values, input values, the frame
#              clock's values, the redraw flag and pending rectangle, the
#              game mode, the play counts, the engine's variable numbers
#   pack       the pack archive reader
#   image      picture decoding into layers
#   blit       the blits
#   layer      layers, composition, layer commands
#   script     the runner, expressions, variables, control flow
#   sound      sound effects, voices, music
#   text       text layers, typing, read flags, backlog
#   movie      movie layers and the full-window movie
#   display    presentation and display modes
#   save       save slots and the global files
#   screens    the game's own screens
#   app        start-up, window procedure, message loop and frame tick,
#              engine set-up, shutdown, the command table
#
# Outside the order, above it all: tests, bench, fuzz, tools, sample. Nothing
# in the order includes them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

ORDER="platform base pack image blit layer script sound text movie display save screens app"
OUTSIDE="tests bench fuzz tools sample"

# Includes the design's shared tables need against the order, as
# "including-room included-header", each with why:
#   the layer record, shared by the picture decoders, the blits and layer/;
#   commands decode their arguments (and read their thread, names and
#   opcodes) through script/'s tables;
#   a layer's kind: the text layer's cell and the movie layers' stream, which
#   layer/ draws, loads and frees;
#   the runner and its own commands: the message text it types, the movie
#   state the system values read, the screen-mode command's display switch,
#   the global files END writes;
#   the load command restores the return points of the screens' table.
ALLOW="
image layer/layer.h
blit layer/layer.h
layer script/cmd_args.h
layer script/cmd_names.h
layer script/opcodes.h
layer text/text.h
layer movie/movie.h
script text/text.h
script movie/movie.h
script display/display.h
script save/global_files.h
save screens/screens.h
"

VERBOSE=0
[ "${1:-}" = "-v" ] && VERBOSE=1

DIRS=""
for r in $ORDER $OUTSIDE; do [ -d "$r" ] && DIRS="$DIRS $r"; done

# file:line:text of every quoted include.
# shellcheck disable=SC2086
find $DIRS -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0 |
  xargs -0 grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -v order="$ORDER" -v outside="$OUTSIDE" -v allow="$ALLOW" -v verbose="$VERBOSE" '
BEGIN {
    n = split(order, o, " ")
    for (i = 1; i <= n; i++) rank[o[i]] = i
    m = split(outside, x, " ")
    for (i = 1; i <= m; i++) rank[x[i]] = n + 1
    k = split(allow, a, "\n")
    for (i = 1; i <= k; i++) if (a[i] != "") allowed[a[i]] = 1
}
{
    file = $0; sub(/:.*/, "", file)
    inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    from = file; sub(/\/.*/, "", from)
    if (index(inc, "/") == 0) next          # a header beside the file
    to = inc; sub(/\/.*/, "", to)
    if (!(to in rank)) next                 # not one of ours
    if (from != to) pair[from " " to] = 1
    if (rank[to] <= rank[from]) next
    if (rank[from] > n) next                # outside the order: anything
    against++
    arrow[from " " to] = 1
    if ((from " " inc) in allowed) {
        allowedcount++
        if (verbose) print "allowed: " file ": " inc
    } else {
        bad++
        print "against the order: " file ": " inc
    }
}
END {
    arrows = 0; for (p in arrow) arrows++
    mutual = 0
    for (p in pair) {
        split(p, q, " ")
        if (q[1] < q[2] && ((q[2] " " q[1]) in pair)) {
            mutual++
            if (verbose) print "include each other: " q[1] " " q[2]
        }
    }
    printf "includes against the order: %d (%d allowed by name, %d not), in %d room pairs; rooms that include each other: %d pairs\n", \
        against, allowedcount, bad, arrows, mutual
    exit bad > 0 ? 1 : 0
}'
