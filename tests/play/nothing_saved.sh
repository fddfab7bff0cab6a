#!/usr/bin/env bash
# Leaving the game binary, headless, when nothing can be saved: a full disk (a file size
# limit) after a good save, or a file where the save folder should be. A closed window ends
# with status 2 and says on standard error what became of the save; Escape and "cerrar" ask
# whether to close without saving, "no" goes back to the prompt, and "sí" ends with status 0,
# the last good save byte for byte as it was. Usage: nothing_saved.sh <marevanta binary>
# <source folder>
set -uo pipefail
game="$(realpath "$1")"
source_dir="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
NOT_SAVED=2  # saveSystem::EXIT_NOT_SAVED

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

new_folder() {
    mkdir -p "$1/gameData"
    ln -s "$source_dir/gameData/fonts" "$1/gameData/fonts"
    ln -s "$source_dir/gameData/graphics" "$1/gameData/graphics"
}

# run <folder> <file size limit in KiB, or "none"> <typed lines...>: plays the lines; the
# screen at every read goes to <folder>/screens.txt (through a pipe, which no size limit
# stops), standard error to <folder>/err.txt, the exit status to $status.
run() {
    local dir="$1" limit="$2"
    shift 2
    (
        cd "$dir" || exit 99
        if [ "$limit" != none ]; then
            trap '' XFSZ  # a write past the limit fails instead of ending the game
            ulimit -f "$limit"
        fi
        printf '%s\n' "$@" |
            CELLTERM_HEADLESS=1 CELLTERM_DUMP=/dev/stdout MAREVANTA_SEED=20261214 \
                timeout 600 "$game" 2>"$dir/err.txt"
    ) | cat >"$dir/screens.txt"
    status=${PIPESTATUS[0]}
}

# A good save first: Spanish, a step east (saved before it is made), the end of the input.
saved="$work/full"
new_folder "$saved"
run "$saved" none 2 este
[ "$status" -eq 0 ] || fail "setting up: the first game ended with status $status"
cp "$saved/gameData/save/savefile1.dat" "$work/last_good_save"

# --- the disk full: the window closed at the prompt
run "$saved" 4 1 "<<CLOSE>>"
[ "$status" -eq "$NOT_SAVED" ] || fail "full disk, closed: status $status, not $NOT_SAVED"
grep -q 'gameData/save/savefile1.dat, is kept as it was' "$saved/err.txt" ||
    fail "full disk, closed: standard error does not name the last good save: $(cat "$saved/err.txt")"
cmp -s "$work/last_good_save" "$saved/gameData/save/savefile1.dat" ||
    fail "full disk, closed: the last good save changed"

# --- the disk full: Escape, "no" back to the prompt, then cerrar, sí, sí
run "$saved" 4 1 "<<ESC>>" no cerrar sí sí
[ "$status" -eq 0 ] || fail "full disk, asked: status $status, not 0"
[ ! -s "$saved/err.txt" ] || fail "full disk, asked: standard error says: $(cat "$saved/err.txt")"
cmp -s "$work/last_good_save" "$saved/gameData/save/savefile1.dat" ||
    fail "full disk, asked: the last good save changed"
# Read 3 is the question after Escape, read 4 the prompt again, read 6 the question again.
screen() { awk -v n="$2" '/^--- read /{r++} r==n' "$1/screens.txt"; }
screen "$saved" 3 | grep -q 'no se ha podido guardar la partida' ||
    fail "full disk, asked: the failed save is not said after Escape"
screen "$saved" 3 | grep -q '¿Cerrar sin guardar?' ||
    fail "full disk, asked: no question after Escape"
screen "$saved" 4 | grep -q 'La partida sigue.' ||
    fail "full disk, asked: \"no\" did not go back to the game"
screen "$saved" 6 | grep -q '¿Cerrar sin guardar?' ||
    fail "full disk, asked: no question after cerrar and sí"
[ "$(grep -c '^--- read ' "$saved/screens.txt")" -eq 6 ] ||
    fail "full disk, asked: the game asked for $(grep -c '^--- read ' "$saved/screens.txt") lines, not 6"

# --- a file where the save folder should be: no save at all, the window closed at once
nofolder="$work/nofolder"
new_folder "$nofolder"
echo "not a folder" >"$nofolder/gameData/save"
run "$nofolder" none 2 "<<CLOSE>>"
[ "$status" -eq "$NOT_SAVED" ] || fail "no folder, closed: status $status, not $NOT_SAVED"
grep -q 'gameData/save/savefile1.dat' "$nofolder/err.txt" ||
    fail "no folder, closed: standard error does not name the save: $(cat "$nofolder/err.txt")"
if grep -q 'kept as it was' "$nofolder/err.txt"; then
    fail "no folder, closed: standard error speaks of a save that is not there"
fi

if [ "$failures" -gt 0 ]; then
    echo "nothing saved: $failures failed checks" >&2
    exit 1
fi
echo "nothing saved: every way out asked or said so, and the last good save stayed whole"
