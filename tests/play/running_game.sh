# What the played shell scripts share: failed checks counted and said, a folder to start the
# game from, and a first game that waits at its prompt for lines from a pipe the script holds
# open. Sourced, not run: it expects $name (the script's name in what it says), $game and
# $source_dir, and, by the time a game is started, $work (a temporary folder of its own).

failures=0
# Says a failed check, and counts it.
fail() {
    echo "$name: $*" >&2
    failures=$((failures + 1))
}

# Ends the script: with status 1 after any failed check, else saying `$1`.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$name: $failures failed checks" >&2
        exit 1
    fi
    echo "$name: $1"
}

first=""
# Stops the first game, if it still runs, and closes its pipe: for the script's exit.
stop_first_game() {
    exec 3>&- 2>/dev/null
    [ -n "$first" ] && kill "$first" 2>/dev/null
    wait 2>/dev/null
}

# game_folder <folder> [language line]: a folder holding gameData/ (the project's fonts and
# pictures linked, an empty save folder) and, given a line, a language file holding it.
game_folder() {
    mkdir -p "$1/gameData/save"
    ln -s "$source_dir/gameData/fonts" "$1/gameData/fonts"
    ln -s "$source_dir/gameData/graphics" "$1/gameData/graphics"
    if [ $# -ge 2 ]; then printf '%s' "$2" >"$1/gameData/save/config.ini"; fi
}

# For a script that plays $game, a game built without the sanitizers: ends the script unless
# it is built and no older than the sources. Then makes $work (removed on exit) with an English
# game folder in $work/game, whose save is $save and a save set aside $kept.
in_an_english_game_folder() {
    if [ ! -x "$game" ]; then
        fail "no game at $game; build it first (./scripts/test builds it)"
        finish
    fi
    game="$(realpath "$game")"
    local newer
    newer="$(find "$source_dir/src" -newer "$game" -type f -print -quit)"
    if [ -n "$newer" ]; then
        fail "$game is older than $newer; build it again first"
        finish
    fi
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    game_folder "$work/game" 'lang = "english"'
    save="$work/game/gameData/save/savefile1.dat"
    kept="$save.damaged"
}

# The prompts a screen dump shows the game came to.
reads() {
    if [ -f "$1" ]; then grep -c '^--- read ' "$1"; else echo 0; fi
}

# start_first_game <folder>: the game started there, headless and seeded, reading its lines
# from the pipe $work/typed, which this script holds open as descriptor 3 (`echo save >&3`
# types a line; closing it ends the input, as a closed window). Its process is $first, its
# screen at every prompt goes to $work/first.txt, its standard error to $work/first.err.
start_first_game() {
    mkfifo "$work/typed"
    (cd "$1" &&
        CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/first.txt" MAREVANTA_SEED=20261214 \
            exec "$game" <"$work/typed" >"$work/first.out" 2>"$work/first.err") &
    first=$!
    exec 3>"$work/typed"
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

# second_game_kept_out <folder> <typed lines>: a second game started in the first game's
# folder, typing these lines, is told in both languages (on screen, and on standard error)
# that another game is using the save, reads one key, and ends with status 75.
second_game_kept_out() {
    local status=0
    (cd "$1" &&
        printf '%s' "$2" |
        CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/second.txt" timeout 600 "$game" \
            >"$work/second.out" 2>"$work/second.err") || status=$?
    [ "$status" -eq 75 ] || fail "the second game ended with status $status, not 75"
    [ "$(reads "$work/second.txt")" -eq 1 ] ||
        fail "the second game asked for $(reads "$work/second.txt") lines, not one key"
    local told
    for told in "Otro Marevanta abierto ya está usando la partida guardada de esta carpeta." \
        "Another Marevanta already open is using the saved game in this folder."; do
        grep -qF -- "$told" "$work/second.txt" ||
            fail "the second game's screen does not say: $told"
    done
    grep -qF 'gameData/save' "$work/second.err" ||
        fail "the second game said nothing on standard error"
}

# close_first_game <save file> <whole save>: the first game's input ends, as a closed window
# does: it saves, ends with status 0, and the save file is the whole save, byte for byte.
close_first_game() {
    exec 3>&-
    local status=0
    wait "$first" || status=$?
    first=""
    [ "$status" -eq 0 ] || fail "the first game ended with status $status, not 0"
    cmp -s "$1" "$2" || fail "the save is not the first game's whole save"
}
