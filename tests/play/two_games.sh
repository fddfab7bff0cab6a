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

work="$(mktemp -d)"
first=""
watcher=""
cleanup() {
    exec 3>&- 2>/dev/null
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null
    [ -n "$first" ] && kill "$first" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "two games: $*" >&2
    failures=$((failures + 1))
}

mkdir -p "$work/game/gameData/save"
ln -s "$source_dir/gameData/fonts" "$work/game/gameData/fonts"
ln -s "$source_dir/gameData/graphics" "$work/game/gameData/graphics"
printf 'lang = "english"' >"$work/game/gameData/save/config.ini"
save="$work/game/gameData/save/savefile1.dat"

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
status=0
(cd "$work/game" &&
    printf '%s' "$second_lines" |
    CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/second.txt" timeout 600 "$game" \
        >"$work/second.out" 2>"$work/second.err") || status=$?
[ "$status" -eq 75 ] || fail "the second game ended with status $status, not 75"
[ "$(reads "$work/second.txt")" -eq 1 ] ||
    fail "the second game asked for $(reads "$work/second.txt") lines, not one key"
for told in "Otro Marevanta abierto ya está usando la partida guardada de esta carpeta." \
    "Another Marevanta already open is using the saved game in this folder."; do
    grep -qF -- "$told" "$work/second.txt" || fail "the second game's screen does not say: $told"
done
grep -qF 'gameData/save' "$work/second.err" || fail "the second game said nothing on standard error"

wait_for_prompt $((saves + 2))
touch "$work/stop"
wait "$watcher"
watcher=""
read -r seen partial <"$work/watched"
[ "$seen" -gt 0 ] || fail "the watcher never read the save"
[ "$partial" -eq 0 ] || fail "the watcher read $partial empty or partial saves in $seen reads"

# The first game closes as a closed window would: it saves, and ends with status 0.
exec 3>&-
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "the first game ended with status $status, not 0"
cmp -s "$save" "$work/whole.dat" || fail "the save is not the first game's whole save"
left="$(cd "$work/game/gameData/save" && ls -A | tr '\n' ' ')"
[ "$left" = "config.ini savefile1.dat " ] || fail "the save folder holds: $left"

if [ "$failures" -gt 0 ]; then
    echo "two games: $failures failed checks" >&2
    exit 1
fi
echo "two games: the second was kept out, and $seen reads of the save found it whole"
