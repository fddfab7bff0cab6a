#!/usr/bin/env bash
# Memory running out at every step of starting, reading a large save and writing it again, under
# address-space limits 256 KiB apart. The save is the game's own writing of an island with 1,800
# things of 256 keywords on one floor (make_large_save: about 8 MB and 490,000 values), so that
# reading it builds a large tree of values and then the game's objects, and writing it a large
# tree again. Under each limit one game continues it ("1" at the start menu), types `save` once
# it is in, and closes by the end of its input, as a closed window does, which saves once more.
#
# The limits run from 8 MiB below the least at which a new game starts (to its first prompt) up
# to the least at which the large save is continued and written again, both found for this
# game and this machine. Under every one the game ends with a status below 128, and the save is
# whole: at its name or set aside, byte for byte; whatever the game says of it is true. Below
# the start, the game ends with status 71 and the one-line notice, or, lower down, never runs
# a line: the dynamic loader finds no room to map the game's libraries and ends it with status
# 127 ("error while loading shared libraries"), the one failure there is before main, and the
# only other end accepted there. From the start up, memory running out reading the save sets it
# aside and a new game begins, told; once it is read, `save` short of memory says the game could
# not be saved and the closed window's save, short of it too, ends with status 2 saying so; at
# the top, it is written again, the same bytes.
#
# A game built with the sanitizers cannot start under any such limit: give this a game built
# without them (the release game, in a sanitized build).
# Usage: large_save_short_of_memory.sh <marevanta binary> <source folder> [failing allocator]
# (the allocator is not used here; it is taken so that every memory test is called alike)
set -uo pipefail
# Rows are cut into cells, one character each: the dump is UTF-8.
export LC_ALL=C.UTF-8
game="$1"
source_dir="$(realpath "$2")"
name="large save short of memory"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"
in_an_english_game_folder
STEP_KIB=256
LOADER_FAILED=127
large="$work/large.dat"
make_large_save "$large"
printf '1\nsave\n' >"$work/continue_and_save.txt"
: >"$work/no_lines.txt"

# under_limit <limit in KiB> <save to put in place, or "none"> <input file>: the game started under
# that address-space limit in a folder of its own, $work/limits/<limit>/game, its standard error
# and status beside it (as a copy of the failing allocator leaves them). Its status in $status.
under_limit() {
    local run="$work/limits/$1"
    rm -rf "$run"
    mkdir -p "$run"
    game_folder "$run/game" 'lang = "english"'
    [ "$2" = none ] || cp "$2" "$run/game/gameData/save/savefile1.dat"
    status=0
    # The shell's own word on a game ended by a signal is left out: the status tells it.
    { (cd "$run/game" && ulimit -v "$1" && ulimit -c 0 &&
        exec timeout -k 10 300 env CELLTERM_HEADLESS=1 CELLTERM_DUMP=screens.txt \
            MAREVANTA_SEED=20261214 "$game" <"$3" >/dev/null 2>"$run/stderr") || status=$?; } 2>/dev/null
    echo "$status" >"$run/status"
}

# least_limit <what> <save, or "none"> <input file> <test>: in $least, the least limit, to a
# step, between 16 MiB and 1 GiB, under which the game run so passes `<test> <run folder>`.
least_limit() {
    local low=$((16 * 1024)) high=$((1024 * 1024)) middle
    under_limit "$high" "$2" "$3"
    "$4" "$work/limits/$high" || { fail "$1 not even under $high KiB (built with the sanitizers?)"; finish; }
    while [ $((high - low)) -gt "$STEP_KIB" ]; do
        middle=$(((low + high) / 2 / STEP_KIB * STEP_KIB))
        [ "$middle" -gt "$low" ] || middle=$((low + STEP_KIB))
        under_limit "$middle" "$2" "$3"
        if "$4" "$work/limits/$middle"; then high=$middle; else low=$middle; fi
    done
    rm -rf "$work/limits"
    least=$high
}

# A new game came to its first prompt.
came_to_the_game() { read_screens "$1/game/screens.txt"; [ "$prompts" -ge 1 ]; }
# The large save was continued and `save` wrote it again: the game ended with status 0, saying
# it had loaded and nothing of a save that failed.
written_again() {
    read_screens "$1/game/screens.txt"
    [ "$(<"$1/status")" -eq 0 ] && [[ ${screen_text[2]-} == *"$LOADED_LINE"* ]] &&
        [[ ${screen_text[3]-} != *"could not be saved"* ]] && [ "$prompts" -ge 3 ]
}

least_limit "a new game does not start" none "$work/no_lines.txt" came_to_the_game
start_limit=$least
least_limit "the large save is not continued and written again" "$large" \
    "$work/continue_and_save.txt" written_again
top_limit=$least
first=$((start_limit - 8 * 1024))
echo "$name: a new game starts under $start_limit KiB; the large save is continued and written again under $top_limit KiB"

# check_limit <limit in KiB>
check_limit() {
    local limit=$1 outcome=""
    under_limit "$limit" "$large" "$work/continue_and_save.txt"
    check_copy "$work/limits/$limit" "$large"
    told_set_aside_at_start
    if [ "$c_status" = "$LOADER_FAILED" ]; then
        outcome="the libraries found no room (status $LOADER_FAILED)"
        if [ "$limit" -ge "$start_limit" ] || [[ $c_err != *"error while loading shared libraries"* ]]; then
            copy_fault "status $LOADER_FAILED, not the loader's failure below the start: ${c_err:0:200}"
        fi
    elif [ "$c_kept" = "set aside" ]; then
        outcome="set aside, status $c_status"
    elif [[ ${screen_text[2]-} != *"$LOADED_LINE"* ]]; then
        outcome="kept at its name, status $c_status"
    elif [[ ${screen_text[3]-} == *"Error: the game could not be saved in gameData/save"* ]]; then
        outcome="loaded, not saved, status $c_status"
    else
        outcome="loaded and saved, status $c_status"
    fi
    case "$c_status" in
        "$OUT_OF_MEMORY" | 0 | "$LOADER_FAILED") ;;
        "$NOT_SAVED")
            [[ $c_err == *"the game could not be saved in gameData/save"* ]] ||
                copy_fault "status $NOT_SAVED without saying the game could not be saved: ${c_err:0:200}"
            ;;
        *) [ "$c_status" -ge 128 ] || copy_fault "ended with status $c_status" ;;
    esac
    [ "$limit" -ge "$start_limit" ] || [ "$c_status" = "$OUT_OF_MEMORY" ] ||
        [ "$c_status" = "$LOADER_FAILED" ] || copy_fault "below the start, ended with status $c_status"
    copy_result "$limit" "$outcome"
    rm -rf "$work/limits/$limit"
}

seq "$first" "$STEP_KIB" "$top_limit" >"$work/limits.txt"
side_by_side check_limit "$work/limits.txt" "$work/results.txt"
every_one_told "$work/limits.txt" "$work/results.txt"
outcomes "$work/results.txt" "limits from $first to $top_limit KiB, $STEP_KIB KiB apart" \
    "under a limit (KiB) of"
grep -q "^$top_limit	loaded and saved, status 0$" "$work/results.txt" ||
    fail "under $top_limit KiB the large save was not continued and written again"

finish "a large save that memory runs short for, read or written, never ended the game by a signal nor lost the save"
