#!/usr/bin/env bash
# Memory running out at every step of reading and writing a large save. The save is the game's
# own writing of an island with 1,800 things of 256 keywords in one zone (about 8 MB and
# 490,000 values, within every limit a save has), so that reading it builds a large tree of
# values and then the game's objects, and writing it a large tree again.
#
# Reading: the save is continued under address-space limits from the lowest at which the game
# starts to the lowest at which it loads the save, a MiB apart, so that memory runs out in
# every step of the read (the file, the parse, the game's objects). Every time the game goes
# on: it says that the saved game could not be read and where it was set aside, a new game
# begins, the game ends with status 0 (or 2, saying so on standard error, where even the new
# game's save as its input ends finds no room), and the file set aside is the save byte for
# byte; one of them loads again with no limit. At the top of the sweep the game loads the save.
#
# Writing: under a limit at which the save loads but cannot be written again, `close` answered
# yes tells that the game could not be saved and asks whether to close without saving, and a
# yes ends with status 0; the window closed instead ends with status 2, saying so on standard
# error. Both leave the save as it was, byte for byte.
#
# The limits are found for this game and this machine. A game built with the sanitizers cannot
# start under any such limit: give this a game built without them (the release game, in a
# sanitized build).
# Usage: large_save_short_of_memory.sh <marevanta binary> <source folder>
set -uo pipefail
# Rows are cut into cells, one character each: the dump is UTF-8.
export LC_ALL=C.UTF-8
game="$1"
source_dir="$(realpath "$2")"
name="large save short of memory"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"
in_an_english_game_folder
large="$work/large.dat"
loaded_line="The game has been loaded."
step_kib=1024

# play <save to put in place, or "none"> <limit in KiB, or "none"> <typed lines, as printf's
# format>: the game started with that save. The screen at every prompt goes to
# $work/screens.txt, standard error to $work/err.txt, the exit status to $status.
play() {
    rm -f "$save" "$save".damaged* "$work/screens.txt"
    [ "$1" = none ] || cp "$1" "$save"
    (
        cd "$work/game" || exit 99
        [ "$2" = none ] || ulimit -v "$2"
        # shellcheck disable=SC2059
        printf "$3" | CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/screens.txt" \
            MAREVANTA_SEED=20261214 exec timeout -k 10 120 "$game" >/dev/null 2>"$work/err.txt"
    ) 2>/dev/null
    status=$?
}
# The text area at prompt $1, its rows (from column 35) joined into one line.
text_area() {
    local rows row joined=""
    mapfile -t rows < <(awk -v n="$1" '/^--- read /{r++; next} r==n' "$work/screens.txt" 2>/dev/null)
    for row in "${rows[@]+"${rows[@]}"}"; do joined+=" ${row:35}"; done
    tr -s ' ' <<<"$joined"
}
# True when the last run continued its save: the first prompt of the game says it loaded.
loaded() { grep -qF "$loaded_line" <<<"$(text_area 2)"; }
# True when the last run, past the start menu, came to the game's first prompt.
came_to_the_game() { [ "$(reads "$work/screens.txt")" -ge 2 ]; }
stderr_said() { head -c 300 "$work/err.txt" | tr '\n' ' '; }

# ---------------------------------------------------------------- the large save

# A new game, saved at once: the island as the game writes it.
play none none 'save\n'
if [ "$status" -ne 0 ] || [ ! -s "$save" ]; then
    fail "setting up: no save was made"
    exit 1
fi
cp "$save" "$work/ordinary.dat"
# The first empty floor of the island gets 1,800 things of 256 keywords, "p1" to "p256".
awk -v things=1800 -v words=256 '
    !done && /^\t*"hasItems": \[\],$/ {
        print "\"hasItems\": ["
        for (t = 1; t <= things; t++) {
            print "{\"kind\": \"item\", \"name\": {\"noun\": \"pebble\", \"definite\": \"the\","
            print "\"indefinite\": \"a\", \"ending\": \"\", \"ofThe\": \"\x27s\", \"pronoun\": \"it\","
            print "\"toThe\": \"at the\"}, \"keywords\": ["
            for (w = 1; w <= words; w++) printf "\"p%d\"%s\n", w, (w < words ? "," : "")
            print "], \"displayColor\": \"white\", \"description\": \"A pebble.\", \"mass\": 1,"
            printf "\"isHoldable\": true, \"neededHands\": 1}%s\n", (t < things ? "," : "")
        }
        print "],"
        done = 1
        next
    }
    { print }' "$work/ordinary.dat" >"$work/hand_made.dat"
# Continued and saved by the game: the file under test is the game's own writing.
play "$work/hand_made.dat" none '1\nsave\n'
if [ "$status" -ne 0 ] || ! loaded; then
    fail "setting up: the game does not continue the hand-made save (status $status): $(stderr_said)"
    exit 1
fi
cp "$save" "$large"
things=$(grep -c '^[[:space:]]*"p256"$' "$large")
[ "$things" -eq 1800 ] || { fail "setting up: the game saved $things things of 256 keywords, not 1800"; exit 1; }

# ---------------------------------------------------------------- the limits

# The least limit, to a step, at which the game comes to its first prompt continuing the
# ordinary save: loaded, or, with too little memory, begun anew as the sweep's games are (a new
# island built over the first is more than a new game's start takes).
low=$((16 * 1024))
high=$((1024 * 1024))
play "$work/ordinary.dat" "$high" '1\n'
came_to_the_game || { fail "the game does not start under a limit of $high KiB (built with the sanitizers?)"; exit 1; }
while [ $((high - low)) -gt "$step_kib" ]; do
    middle=$(((low + high) / 2))
    play "$work/ordinary.dat" "$middle" '1\n'
    if came_to_the_game; then high=$middle; else low=$middle; fi
done
start_limit=$high

# ---------------------------------------------------------------- reading

# From that limit up, a step at a time, until the save loads.
limit=$start_limit
set_aside=0
top=""
while [ "$limit" -le $((start_limit + 512 * 1024)) ]; do
    play "$large" "$limit" '1\n'
    if loaded; then
        top=$limit
        break
    fi
    what="continued under a limit of $limit KiB"
    first_prompt="$(text_area 2)"
    # The new game saves as its input ends, as when its window is closed: where that save
    # too finds no room, the game says so on standard error and ends with status 2.
    if [ "$status" -eq 2 ] && grep -qF "the game could not be saved" "$work/err.txt"; then
        :
    elif [ "$status" -ne 0 ]; then
        fail "$what: the game ended with status $status, not 0 (nor 2 for a new game not saved): $(stderr_said)"
    fi
    if [ "$(reads "$work/screens.txt")" -ne 2 ]; then
        fail "$what: the game did not come to the first prompt of a new game"
    else
        for told in "The saved game could not be read." "set aside untouched as" \
            "gameData/save/savefile1.dat.damaged" "a new game has begun."; do
            grep -qF -- "$told" <<<"$first_prompt" || fail "$what: the first prompt does not say: $told"
        done
    fi
    if cmp -s "$kept" "$large"; then
        set_aside=$((set_aside + 1))
        cp "$kept" "$work/kept.dat"
    else
        fail "$what: the save was not set aside byte for byte"
    fi
    limit=$((limit + step_kib))
done
echo "$name: the game starts under $start_limit KiB; the save was set aside whole under $set_aside" \
    "limits and loads under ${top:-none of them up to $limit} KiB"
[ -n "$top" ] || { fail "the save never loads"; finish; }
[ "$set_aside" -gt 0 ] || fail "no limit was found at which the save could not be read"

# With no limit, a file set aside is the game it was.
if [ -e "$work/kept.dat" ]; then
    play "$work/kept.dat" none '1\n'
    if [ "$status" -ne 0 ] || ! loaded; then
        fail "a save set aside does not load again with no limit"
    fi
fi

# ---------------------------------------------------------------- writing

# The least limit, from the top of the sweep, at which the save loads: writing it again there
# takes more than reading it did (the game's objects and a tree of them, then the text).
write_limit=""
for ((limit = top; limit < top + 8 * step_kib; limit += step_kib)); do
    play "$large" "$limit" '1\nclose\nyes\nyes\n'
    if loaded; then
        write_limit=$limit
        break
    fi
done
[ -n "$write_limit" ] || { fail "the save does not load under $top KiB again"; finish; }
what="closed with close under a limit of $write_limit KiB"
grep -qF "Error: the game could not be saved in gameData/save" "$work/screens.txt" ||
    fail "$what: the game did not say that it could not be saved (it saved, or ended first)"
[ "$status" -eq 0 ] || fail "$what: the game ended with status $status, not 0: $(stderr_said)"
grep -qF "Close without saving?" "$work/screens.txt" || fail "$what: the game did not ask whether to close without saving"
cmp -s "$save" "$large" || fail "$what: the last good save was not left as it was"

play "$large" "$write_limit" '1\n<<CLOSE>>\n'
what="the window closed under a limit of $write_limit KiB"
loaded || fail "$what: the save did not load"
[ "$status" -eq 2 ] || fail "$what: the game ended with status $status, not 2: $(stderr_said)"
for said in "the game could not be saved in gameData/save" "is kept as it was"; do
    grep -qF -- "$said" "$work/err.txt" || fail "$what: standard error does not say: $said"
done
cmp -s "$save" "$large" || fail "$what: the last good save was not left as it was"

finish "a large save that memory runs short for, read or written, never ended the game"
