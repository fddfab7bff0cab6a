#!/usr/bin/env bash
# Memory running out at every allocation of a game's start. A new game in an English folder (a
# language file, no save) is started with nothing to read but the end of its input at its first
# prompt, which the headless game takes as its window closed: it saves and ends. The game is
# run once under the failing allocator to count its allocations, and then memory runs out at
# each of them in turn, from the first to the last, each time in a copy of the game of its own.
#
# From the game's own start on (its static initialisers, then main), every run ends with a
# status below 128. Memory running out in the save the closed window makes, from the
# new-handler set as its writing begins to the rename of its temporary file (the counting run's
# log gives both), must be told: the game ends with status 2 and standard error says that the
# game could not be saved and, truly, that no earlier save is kept. Anywhere else (the start,
# the first prompt, reading the end of the input) the game ends with status 71 and the one-line
# notice. No run sets a save aside or leaves a save's temporary file, a save said not to be
# written was not, and a save left behind loads again. The calls before the game's start are
# the libraries' own, as they are loaded: what they do when memory runs out there (GLib
# aborts) is out of the game's reach, and is only counted.
#
# Give this a game built without the sanitizers (the release game, in a sanitized build) and
# the failing allocator built beside it.
# Usage: memory_runs_out_starting.sh <marevanta binary> <source folder> <failing allocator>
set -uo pipefail
export LC_ALL=C.UTF-8
game="$1"
source_dir="$(realpath "$2")"
allocator="$3"
name="memory runs out starting"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"
in_an_english_game_folder_with_the_failing_allocator

: >"$work/no_lines.txt"
count_the_calls "$work/game" "$work/no_lines.txt" start
log="$work/start.log"
[ "$counted_status" -eq 0 ] || { fail "the counting run ended with status $counted_status"; finish; }
started="$(calls_at "$log" start)"
prompt="$(calls_at "$log" open screens.txt)"
saved="$(calls_at "$log" rename "$SAVE_PATH")"
if [ -z "$started" ] || [ -z "$prompt" ] || [ -z "$saved" ]; then
    fail "the counting run did not start, come to its prompt and save (start ${started:-none}, prompt ${prompt:-none}, save ${saved:-none})"
    finish
fi
save_spans "$log"
if [ "${#span_kind[@]}" -ne 1 ] || [ "${span_kind[0]}" != write ] || [ "${span_last[0]}" != "$saved" ] ||
    [ "${span_first[0]}" -le "$prompt" ]; then
    fail "the counting run's log does not show one save written after the first prompt: ${span_kind[*]-} ${span_first[*]-} ${span_last[*]-}"
    finish
fi

# check_start <copy folder> <call>
check_start() {
    local copy=$1 n=$2 outcome=""
    check_copy "$copy"
    [ "${#c_damaged[@]}" -eq 0 ] || copy_fault "a save was set aside: ${c_damaged[*]##*/}"
    span_of "$n"
    if [ -n "$span" ]; then
        outcome="not saved as the window closed (status $NOT_SAVED)"
        [ "$c_status" = "$NOT_SAVED" ] ||
            copy_fault "memory ran out in the closed window's save, and it ended with status $c_status, not $NOT_SAVED: ${c_err:0:200}"
        [[ $c_err == *"the game could not be saved in gameData/save"* ]] ||
            copy_fault "memory ran out in the closed window's save, and standard error does not say the game could not be saved: ${c_err:0:200}"
    else
        outcome="ran out (status $OUT_OF_MEMORY)"
        [ "$c_status" = "$OUT_OF_MEMORY" ] ||
            copy_fault "memory ran out outside the save, and it ended with status $c_status, not $OUT_OF_MEMORY: ${c_err:0:200}"
    fi
    # A save is there only once it was in place.
    [ -z "$c_save" ] || [ "$n" -gt "$saved" ] || copy_fault "left a save, yet memory ran out before it was in place"
    if [ -n "$c_save" ] && [ -z "$c_faults" ] && ! loads_again "$copy/game"; then
        copy_fault "the save it left does not load"
    fi
    copy_result "$n" "$outcome"
}

# The libraries' calls, each in a game started anew: a copy is forked from the game itself, which
# cannot be done safely while the loader is still starting the libraries.
mkdir -p "$work/before"
for ((n = 1; n <= started; n++)); do
    rm -rf "$work/before/game"
    cp -a "$work/game" "$work/before/game"
    play_in "$work/before/game" "$work/no_lines.txt" "$work/before/stderr" MEMORY_RUNS_OUT_AT="$n"
    printf '%s\tbefore the game started, status %s\n' "$n" "$status"
done >"$work/before.txt"

seq $((started + 1)) "$counted_calls" >"$work/calls.txt"
sweep_in_copies "$work/game" "$work/no_lines.txt" "$work/calls.txt" check_start "$work/results.txt"
cat "$work/before.txt" >>"$work/results.txt"
outcomes "$work/results.txt" "memory ran out at each of the $counted_calls allocations of a new game's start and close (the game's own from call $((started + 1)), its first prompt after call $prompt, its save written from call ${span_first[0]} to its rename at call $saved)"
finish "memory running out starting a new game and saving it never ended it by a signal"
