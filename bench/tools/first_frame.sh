#!/usr/bin/env bash
# Start to first frame, side by side: the game's benchmark program and libtcod's (the first
# frame of bench/render_bench.cpp's scene, offscreen, as built by ../shared/peer-bench/build.sh
# into build/peer), and the game binary itself, in the window of $DISPLAY when there is one
# (offscreen otherwise). RUNS alternating launches of each; medians in milliseconds.
#
#   bash bench/tools/first_frame.sh          (from the project root, after build.sh)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
PROJECT="${PROJECT:-$PWD}"
BUILD="${BUILD:-$PROJECT/build/rel}"
PEER="${PEER:-$PROJECT/build/peer}"
RUNS="${RUNS:-10}"
for program in "$PEER/ff_launch" "$PEER/project_first_frame" "$PEER/tcod_first_frame" \
    "$BUILD/marevanta"; do
    [ -x "$program" ] || { echo "missing $program: run ../shared/peer-bench/build.sh" >&2; exit 1; }
done
# shellcheck disable=SC2046
cc -O2 -shared -fPIC "$HERE/first_frame_shim.c" -o "$PEER/first_frame_shim.so" -ldl \
    $(pkg-config --cflags sdl2)
# A program that fails to show a frame says why, and the runs go on.
launch() { LD_PRELOAD="$PEER/first_frame_shim.so" "$PEER/ff_launch" "$@" </dev/null 2>&1 || true; }

for _ in $(seq "$RUNS"); do
    SDL_VIDEODRIVER=offscreen launch "$PEER/project_first_frame" | sed 's/^/project_first_frame /'
    SDL_VIDEODRIVER=offscreen launch "$PEER/tcod_first_frame" | sed 's/^/tcod_first_frame /'
    (cd "$PROJECT" && launch "$BUILD/marevanta" | sed 's/^/marevanta /')
done | python3 -c '
import sys, re, statistics, collections
times = collections.defaultdict(list); how = {}
for line in sys.stdin:
    m = re.match(r"(\S+) first_frame_ms=([\d.]+) (.*)", line)
    if m: times[m[1]].append(float(m[2])); how[m[1]] = m[3]
    else: print("  ?", line.strip())
for name, t in times.items():
    print(f"  {name:20s} median {statistics.median(t):7.1f} ms  (min {min(t):.1f}, max {max(t):.1f}, n={len(t)})  {how[name]}")
'
