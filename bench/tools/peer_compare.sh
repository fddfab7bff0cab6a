#!/usr/bin/env bash
# The window's frames and start-up side by side with libtcod, the peer kept in
# ../shared/peer-bench (a measuring tool only: the game never uses libtcod). Run from the project
# root after a release build and the peer's build.sh (see the README's Benchmarks section):
#
#   bash bench/tools/peer_compare.sh
#
# 1. build/peer/side_by_side (the game's bench/*.cpp and libtcod's benchmarks in one process),
#    randomly interleaved, 10 repetitions, pinned to one core, as the peer's run.sh runs it;
#    medians and the ratios game / libtcod for each kind of frame.
# 2. Start to first frame (first_frame.sh): the peer's run.sh sees a frame only when it is shown
#    through an SDL renderer, and waits for ever on a program that shows it from the window's
#    surface, as the game does in software.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
PROJECT="${PROJECT:-$PWD}"
PEER="${PEER:-$PROJECT/build/peer}"
CORE="${CORE:-$(($(nproc) - 1))}"
[ -x "$PEER/side_by_side" ] || { echo "missing $PEER/side_by_side: run the peer's build.sh" >&2; exit 1; }

echo "== machine: nproc=$(nproc), $(lscpu | sed -n 's/^Model name: *//p'), load: $(cut -d' ' -f1-3 /proc/loadavg)"
(cd "$PEER" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c "$CORE" ./side_by_side \
    --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_out=side_by_side.json \
    --benchmark_out_format=json >/dev/null 2>side_by_side.err)
python3 - "$PEER/side_by_side.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
med = {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}
def us(name):
    r = med[name]
    return r["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[r["time_unit"]]
print("  kind of frame                game (us)  libtcod (us)  ratio  target")
for kind, game, tcod, target in [
    ("nothing changed", "BM_SdlUnchangedFrame", "BM_TcodCachedFrame/text_changes:0", 1.0),
    ("one key typed", "BM_SdlKeystrokeFrame", "BM_TcodCachedFrame/text_changes:0", 1.0),
    ("drawn whole", "BM_SdlFullFrame", "BM_TcodFullFrame", 0.5),
    ("text scrolled one line", "BM_SdlScrolledFrame", "BM_TcodCachedFrame/text_changes:1", 0.5),
]:
    ratio = us(game) / us(tcod)
    print(f"  {kind:26s} {us(game):10.1f} {us(tcod):13.1f} {ratio:6.2f}  <= {target}")
print(f"  start to first frame, in one process (BM_SdlFirstFrame): {us('BM_SdlFirstFrame') / 1e3:.2f} ms")
PY
echo "== start to first frame"
bash "$HERE/first_frame.sh"
