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

work="$(mktemp -d)"
first=""
cleanup() {
    exec 3>&- 2>/dev/null
    [ -n "$first" ] && kill "$first" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "folder removed: $*" >&2
    failures=$((failures + 1))
}

mkdir -p "$work/game/gameData/save"
ln -s "$source_dir/gameData/fonts" "$work/game/gameData/fonts"
ln -s "$source_dir/gameData/graphics" "$work/game/gameData/graphics"
printf 'lang = "english"' >"$work/game/gameData/save/config.ini"
folder="$work/game/gameData/save"
save="$folder/savefile1.dat"

reads() {
    if [ -f "$1" ]; then grep -c '^--- read ' "$1"; else echo 0; fi
}

# Waits until the first game has come to its prompt at least $1 times.
wait_for_prompt() {
    local tries=0
    until [ "$(reads "$work/first.txt")" -ge "$1" ]; do
        if ! kill -0 "$first" 2>/dev/null; then
            fail "the first game ended early"
            sed 's/^/    stderr: /' "$work/first.err" >&2
            exit 1
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 6000 ] || { fail "the first game never came to prompt $1"; exit 1; }
        sleep 0.1
    done
}

# The first game: a new game at once (a language and no save), reading from the pipe.
mkfifo "$work/typed"
(cd "$work/game" &&
    CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/first.txt" MAREVANTA_SEED=20261214 \
        exec "$game" <"$work/typed" >"$work/first.out" 2>"$work/first.err") &
first=$!
exec 3>"$work/typed"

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
status=0
(cd "$work/game" &&
    printf '1\n1\neast\nsave\n' |
    CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/second.txt" timeout 600 "$game" \
        >"$work/second.out" 2>"$work/second.err") || status=$?
[ "$status" -eq 75 ] || fail "the second game ended with status $status, not 75"
[ "$(reads "$work/second.txt")" -eq 1 ] ||
    fail "the second game asked for $(reads "$work/second.txt") lines, not one key"
for told in "Otro Marevanta abierto ya está usando la partida guardada de esta carpeta." \
    "Another Marevanta already open is using the saved game in this folder."; do
    grep -qF -- "$told" "$work/second.txt" || fail "the second game's screen does not say: $told"
done
cmp -s "$save" "$work/first_game.dat" || fail "the second game touched the first game's save"

# The first game saves on, then closes as a closed window would: status 0, its save whole.
echo save >&3
wait_for_prompt 4
grep -q 'could not be saved' "$work/first.txt" && fail "a save of the first game failed"
exec 3>&-
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "the first game ended with status $status, not 0"
cmp -s "$save" "$work/first_game.dat" || fail "the save is not the first game's whole save"
left="$(cd "$folder" && ls -A | tr '\n' ' ')"
[ "$left" = "savefile1.dat " ] || fail "the save folder holds: $left"

if [ "$failures" -gt 0 ]; then
    echo "folder removed: $failures failed checks" >&2
    exit 1
fi
echo "folder removed: the folder made again was locked again, and the second game was kept out"
