#!/usr/bin/env bash
# SIGHUP (the terminal that started the game closing) and SIGTERM, sent while the game waits
# at its prompt for a script that has stopped typing: the game saves what was played since
# its last automatic save, as for a closed window, and ends with status 0.
# Usage: stop_signals.sh <marevanta binary> <source folder>
set -uo pipefail
game="$(realpath "$1")"
source_dir="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

for signal in HUP TERM; do
    dir="$work/$signal"
    mkdir -p "$dir/gameData"
    ln -s "$source_dir/gameData/fonts" "$dir/gameData/fonts"
    ln -s "$source_dir/gameData/graphics" "$dir/gameData/graphics"
    mkfifo "$dir/typed"
    (cd "$dir" && CELLTERM_HEADLESS=1 CELLTERM_DUMP="$dir/screens.txt" MAREVANTA_SEED=20261214 \
        exec "$game" <"$dir/typed" >"$dir/out.txt" 2>"$dir/err.txt") &
    pid=$!
    # Kept open, so the game never reads the end of its input: only the signal can end it.
    exec 3>"$dir/typed"
    # Spanish, then one step east from the beach: the move saves before it is made, at (1, 2).
    printf '2\neste\n' >&3
    # The third read is the prompt after the step.
    for _ in $(seq 600); do
        reads=$(grep -c '^--- read ' "$dir/screens.txt" 2>/dev/null)
        [ "${reads:-0}" -ge 3 ] && break
        sleep 0.1
    done
    if ! grep -q '^--- read 3 ' "$dir/screens.txt"; then
        fail "SIG$signal: the game never came to the prompt after the step"
        kill -KILL "$pid"
    else
        kill -"$signal" "$pid"
    fi
    status=0
    wait "$pid" || status=$?
    exec 3>&-
    [ "$status" -eq 0 ] || fail "SIG$signal: the game ended with status $status, not 0"
    grep -q 'Vas hacia el este' "$dir/screens.txt" || fail "SIG$signal: the step was not made"
    # The save holds the game as the signal found it: the player east of the beach.
    where=$(tr -d ' \t\n' <"$dir/gameData/save/savefile1.dat" |
        grep -o '"player_coordinates":\[[0-9]*,[0-9]*\]')
    [ "$where" = '"player_coordinates":[2,2]' ] ||
        fail "SIG$signal: the save holds the player at ${where:-nothing}, not [2,2]"
    if [ -s "$dir/err.txt" ]; then
        sed "s/^/SIG$signal stderr: /" "$dir/err.txt" >&2
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "stop signals: $failures failed checks" >&2
    exit 1
fi
echo "stop signals: SIGHUP and SIGTERM at the prompt saved the game and ended with status 0"
