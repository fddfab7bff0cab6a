#!/usr/bin/env bash
# Continuing a saved game when memory runs out reading it. The save is whole and loads with
# memory to spare (it is padded with blanks, as a hand-mended file may be, to many times a
# save's size, yet within the size a save may have). Under an address-space limit that leaves
# the game room to start and play but not to read that file, the game does not abort: it says
# that the saved game could not be read and where it has been set aside, a new game begins,
# the game ends with status 0, and the file set aside is the save byte for byte, which loads
# again once there is room.
#
# The limit is found for this game and this machine: the lowest at which the same game with
# an ordinary save continues, plus half the padded file's size.
#
# A game built with the sanitizers cannot start under any such limit: give this a game built
# without them (the release game, in a sanitized build).
# Usage: short_of_memory.sh <marevanta binary> <source folder>
set -uo pipefail
# Rows are cut into cells, one character each: the dump is UTF-8.
export LC_ALL=C.UTF-8
game="$1"
source_dir="$(realpath "$2")"
name="short of memory"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"
in_an_english_game_folder
loaded_line="The game has been loaded."

# continue_with <save to put in place> <address-space limit in KiB, or "none">: continues it
# from the start menu and closes at the first prompt. The screen at every prompt goes to
# $work/screens.txt, standard error to $work/err.txt, the exit status to $status.
continue_with() {
    rm -f "$save" "$save".damaged*
    cp "$1" "$save"
    (
        cd "$work/game" || exit 99
        [ "$2" = none ] || ulimit -v "$2"
        printf '1\n' | CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/screens.txt" \
            MAREVANTA_SEED=20261214 exec timeout 120 "$game" >/dev/null 2>"$work/err.txt"
    ) 2>/dev/null
    status=$?
}
# True when the last run continued the save it was given.
continued() {
    [ "$status" -eq 0 ] && [ ! -e "$kept" ] && grep -qF "$loaded_line" "$work/screens.txt"
}
rm_screens() { rm -f "$work/screens.txt"; }

# An ordinary save: a new game, saved at once, closed.
(cd "$work/game" && printf 'save\n' | CELLTERM_HEADLESS=1 MAREVANTA_SEED=20261214 \
    timeout 120 "$game" >/dev/null 2>&1)
[ -s "$save" ] || { fail "setting up: no save was made"; exit 1; }
cp "$save" "$work/ordinary.dat"
ordinary_size=$(stat -c %s "$work/ordinary.dat")

# The padded save: the largest of 32, 16, 8, ... MiB that still loads with no limit.
padded="$work/padded.dat"
size_mib=32
while :; do
    cp "$work/ordinary.dat" "$padded"
    head -c $((size_mib * 1024 * 1024 - ordinary_size)) /dev/zero | tr '\0' ' ' >>"$padded"
    rm_screens
    continue_with "$padded" none
    continued && break
    size_mib=$((size_mib / 2))
    [ "$size_mib" -ge 1 ] || { fail "no padded save of 1 MiB or more loads"; exit 1; }
done

# The least limit, to a MiB, at which the ordinary save continues.
low=16
high=1024
rm_screens
continue_with "$work/ordinary.dat" $((high * 1024))
if ! continued; then
    fail "the game does not continue an ordinary save under a limit of $high MiB (status $status; built with the sanitizers?)"
    sed 's/^/    stderr: /' "$work/err.txt" >&2
    exit 1
fi
while [ $((high - low)) -gt 1 ]; do
    middle=$(((low + high) / 2))
    rm_screens
    continue_with "$work/ordinary.dat" $((middle * 1024))
    if continued; then high=$middle; else low=$middle; fi
done
limit_mib=$((high + size_mib / 2))

# The padded save under that limit.
rm_screens
continue_with "$padded" $((limit_mib * 1024))
what="a save of $size_mib MiB under a limit of $limit_mib MiB"
[ "$status" -eq 0 ] || fail "$what: the game ended with status $status, not 0: $(head -c 300 "$work/err.txt")"
[ ! -s "$work/err.txt" ] || fail "$what: standard error says: $(head -c 300 "$work/err.txt")"
if [ "$(grep -c '^--- read ' "$work/screens.txt" 2>/dev/null)" != 2 ]; then
    fail "$what: the game did not come to the first prompt of a new game"
fi
# The text area at the first prompt, its rows (from column 35) joined into one line.
text_at "$work/screens.txt" 2
first_prompt="$text"
for told in "The saved game could not be read." "set aside untouched as" \
    "gameData/save/savefile1.dat.damaged" "a new game has begun."; do
    grep -qF -- "$told" <<<"$first_prompt" || fail "$what: the first prompt does not say: $told"
done
if grep -qF "$loaded_line" <<<"$first_prompt"; then
    fail "$what: the game says it loaded"
fi
cmp -s "$kept" "$padded" || fail "$what: the save was not set aside byte for byte"

# With room again, the file set aside is the game it was.
if [ -e "$kept" ]; then
    cp "$kept" "$work/kept.dat"
    rm_screens
    continue_with "$work/kept.dat" none
    continued || fail "the save set aside does not load again with room to read it"
fi

finish "$what was set aside whole and told, and a new game began"
