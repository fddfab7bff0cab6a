#!/usr/bin/env bash
# `load` short of memory, then a close whose save fails. The large save (make_large_save: about
# 8 MB, the game's own writing) is continued with room to spare, and then loaded again with
# `load`, memory running out at a spread of the allocations of that load's reading, each point
# in a copy of the game of its own. The game goes on as it was, and the player leaves: `close`
# answered yes, whose save finds no room either, then yes to closing without saving; or the
# window closed at that question; or the window closed instead of `close`.
#
# Every run ends with a status below 128; the save is still at its name, the large save byte for
# byte, and nothing is set aside; nothing the game says on screen or on standard error calls a
# save kept, absent or set aside where it is not; and the next start, with memory to spare,
# offers to continue the save and continuing loads it. Memory running out in load's reading,
# from the new-handler set as it begins to the freeing of the block the file was read into (as
# the counting run's log gives them), must be told: `load`'s prompt says the save could not be
# read and stays at its name, and the game then leaves as the player asks: status 0 (closed
# without saving, or saved after all), or, the window closed, 0 or 2 and its line. Memory
# running out once the save has been read ends the game with status 71 and the one-line
# notice.
#
# Give this a game built without the sanitizers (the release game, in a sanitized build) and
# the failing allocator built beside it.
# Usage: memory_runs_out_loading.sh <marevanta binary> <source folder> <failing allocator>
set -uo pipefail
export LC_ALL=C.UTF-8
game="$1"
source_dir="$(realpath "$2")"
allocator="$3"
name="memory runs out loading"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"
in_an_english_game_folder_with_the_failing_allocator
POINTS=30
large="$work/large.dat"
make_large_save "$large"
cp "$large" "$save"
STAYS="Error: the saved game could not be read; it stays at $SAVE_PATH. The game goes on as it was."

# check_load <copy folder> <call>
check_load() {
    local copy=$1 n=$2 outcome=""
    check_copy "$copy" "$large"
    [ "${#c_damaged[@]}" -eq 0 ] || copy_fault "a save was set aside: ${c_damaged[*]##*/}"
    span_of "$n"
    if [ "$span" = "$load_span" ]; then
        [ "$prompts" -ge 3 ] && [[ ${screen_text[3]} == *"$STAYS"* ]] ||
            copy_fault "memory ran out in load's reading, and load's prompt does not say the save could not be read and stays (status $c_status): ${screen_text[3]:-${c_err:0:200}}"
        case "$c_status" in
            0) outcome="not loaded, then ended (status 0)" ;;
            "$NOT_SAVED")
                outcome="not loaded, then not saved as the window closed (status $NOT_SAVED)"
                [ "$leaving" != close ] ||
                    copy_fault "status $NOT_SAVED, yet the player closed the game without saving"
                [[ $c_err == *"the game could not be saved in gameData/save"* ]] ||
                    copy_fault "status $NOT_SAVED without saying the game could not be saved: ${c_err:0:300}"
                ;;
            *) copy_fault "memory ran out in load's reading, and the game ended with status $c_status, not 0 or $NOT_SAVED: ${c_err:0:200}" ;;
        esac
    else
        outcome="ran out once read (status $OUT_OF_MEMORY)"
        [ "$c_status" = "$OUT_OF_MEMORY" ] ||
            copy_fault "memory ran out once load had read the save, and the game ended with status $c_status, not $OUT_OF_MEMORY"
    fi
    if [ -z "$c_faults" ] && ! loads_again "$copy/game" "$large"; then
        copy_fault "the next start does not offer to continue the save, or does not load it"
    fi
    copy_result "$n" "$outcome"
}

# sweep_a_leaving <name> <typed lines, as printf's format> <how the player leaves>
sweep_a_leaving() {
    local log="$work/$1.log" read_from played
    printf '%b' "$2" >"$work/$1.txt"
    count_the_calls "$work/game" "$work/$1.txt" "$1"
    read_from="$(calls_at "$log" open "$SAVE_PATH" 2)"
    played="$(calls_at "$log" open screens.txt 3)"
    # Continued at the start menu and loaded again: a folder that holds only the large save and
    # the language file is seen to load (loads_again).
    read_screens "$work/$1.count/game/screens.txt"
    if [ "$counted_status" -ne 0 ] || [ -z "$read_from" ] || [ -z "$played" ] ||
        [[ ${screen_text[1]-} != *"1) Load saved game"* || ${screen_text[2]-} != *"$LOADED_LINE"* ||
            ${screen_text[3]-} != *"$LOADED_LINE"* ]]; then
        fail "$1: the counting run did not continue the large save and load it again (status $counted_status)"
        return
    fi
    save_spans "$log"
    # The second span: the first is the continued save's reading.
    load_span=1
    if [ "${#span_kind[@]}" -lt 2 ] || [ "${span_kind[1]}" != read ] || [ "${span_first[1]}" -gt "$read_from" ] ||
        [ "${span_last[1]}" -ge "$played" ]; then
        fail "$1: the counting run's log does not show load's reading before its prompt: ${span_kind[*]-} ${span_first[*]-} ${span_last[*]-}"
        return
    fi
    leaving=$1
    spread $((read_from + 1)) "$played" "$POINTS" >"$work/$1.calls"
    sweep_in_copies "$work/game" "$work/$1.txt" "$work/$1.calls" check_load "$work/$1.results"
    outcomes "$work/$1.results" "memory ran out at $(wc -l <"$work/$1.calls") points of load's reading the large save and after, calls $((read_from + 1)) to $played (its reading to call ${span_last[1]}, its prompt after call $played), then $3"
}

sweep_a_leaving close '1\nload\nclose\nyes\nyes\n' "close answered yes, and yes to closing without saving"
sweep_a_leaving closed_at_the_question '1\nload\nclose\nyes\n<<CLOSE>>\n' \
    "close answered yes, and the window closed at the question of closing without saving"
sweep_a_leaving closed_instead '1\nload\n<<CLOSE>>\n' "the window closed"

finish "load short of memory kept the save at its name, said so truly, and the next start continued it"
