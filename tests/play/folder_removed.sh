#!/usr/bin/env bash
# The save folder removed while a game runs. The game, waiting at its prompt for lines from a
# pipe this script holds open, saves; the folder is removed; the game saves again, which makes
# the folder again and locks it again. A second game started there then is told in both
# languages that another game is using the save, and ends with status 75, touching nothing:
# the first game's save stays its own, and is whole when the first game closes.
# Usage: folder_removed.sh <marevanta binary> <source folder>
set -uo pipefail
game="$(realpath "$1")"
source_dir="$(realpath "$2")"
name="folder removed"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"

work="$(mktemp -d)"
cleanup() {
    stop_first_game
    rm -rf "$work"
}
trap cleanup EXIT

game_folder "$work/game" 'lang = "english"'
folder="$work/game/gameData/save"
save="$folder/savefile1.dat"

# The first game: a new game at once (a language and no save), reading from the pipe.
start_first_game "$work/game"

echo save >&3
wait_for_prompt 2
[ -s "$save" ] || { fail "the first save was not written"; exit 1; }

# The folder goes, and the game saves again: an idle game saves the same bytes every time.
rm -rf "$folder"
echo save >&3
wait_for_prompt 3
[ -s "$save" ] || { fail "the save after the folder was removed was not written"; exit 1; }
cp "$save" "$work/first_game.dat"

# A second game in that folder, with lines that would choose English (the language file went
# with the folder), continue the save, walk east and save.
second_game_kept_out "$work/game" $'1\n1\neast\nsave\n'
cmp -s "$save" "$work/first_game.dat" || fail "the second game touched the first game's save"

# The first game saves on, then closes as a closed window would: status 0, its save whole.
echo save >&3
wait_for_prompt 4
grep -q 'could not be saved' "$work/first.txt" && fail "a save of the first game failed"
close_first_game "$save" "$work/first_game.dat"
left="$(cd "$folder" && ls -A | tr '\n' ' ')"
[ "$left" = "savefile1.dat " ] || fail "the save folder holds: $left"

finish "the folder made again was locked again, and the second game was kept out"
