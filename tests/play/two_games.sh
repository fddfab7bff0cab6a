#!/usr/bin/env bash
# Two games started in one folder. The first waits at its prompt for lines from a pipe this
# script holds open, and saves again and again; the second, started meanwhile with lines that
# would continue the saved game and save it hundreds of times, is told in both languages that
# another game is using the save and ends with status 75, touching nothing. A watcher reading
# the save file in a loop all the while never finds it empty or partial.
# Usage: two_games.sh <marevanta binary> <source folder>
set -uo pipefail
game="$(realpath "$1")"
source_dir="$(realpath "$2")"
name="two games"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"

work="$(mktemp -d)"
watcher=""
cleanup() {
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null
    stop_first_game
    rm -rf "$work"
}
trap cleanup EXIT

game_folder "$work/game" 'lang = "english"'
save="$work/game/gameData/save/savefile1.dat"

# The first game: a new game at once (a language and no save), reading from the pipe.
start_first_game "$work/game"

# One save to know the whole file by: an idle game saves the same bytes every time.
echo save >&3
wait_for_prompt 2
cp "$save" "$work/whole.dat" || { fail "the first save was not written"; exit 1; }

# The watcher: every read of the save must be the whole file.
(
    seen=0
    partial=0
    while [ ! -e "$work/stop" ]; do
        if cat "$save" >"$work/seen.dat" 2>/dev/null; then
            seen=$((seen + 1))
            if ! cmp -s "$work/seen.dat" "$work/whole.dat"; then
                partial=$((partial + 1))
                cp "$work/seen.dat" "$work/partial$partial.dat"
            fi
        fi
    done
    echo "$seen $partial" >"$work/watched"
) &
watcher=$!

saves=300
for _ in $(seq "$saves"); do echo save >&3; done

# The second game, while the first saves.
second_lines="1"$'\n'
for _ in $(seq 200); do second_lines+="save"$'\n'; done
second_game_kept_out "$work/game" "$second_lines"

wait_for_prompt $((saves + 2))
touch "$work/stop"
wait "$watcher"
watcher=""
read -r seen partial <"$work/watched"
[ "$seen" -gt 0 ] || fail "the watcher never read the save"
[ "$partial" -eq 0 ] || fail "the watcher read $partial empty or partial saves in $seen reads"

# The first game closes as a closed window would: it saves, and ends with status 0.
close_first_game "$save" "$work/whole.dat"
left="$(cd "$work/game/gameData/save" && ls -A | tr '\n' ' ')"
[ "$left" = "config.ini savefile1.dat " ] || fail "the save folder holds: $left"

finish "the second was kept out, and $seen reads of the save found it whole"
