#!/usr/bin/env bash
# Memory running out at a spread of the allocations of continuing the large save (make_large_save:
# about 8 MB, the game's own writing), and of writing it again. Each point is tried in a copy of
# the game of its own, from one run that continues the save ("1" at the start menu) and, for the
# writing, types "save" once it has loaded; the end of the input then closes the window, which
# saves once more.
#
# Every run ends with a status below 128, and the save is whole: at its name or set aside, byte
# for byte. Continuing: memory running out reading the save sets it aside, and the new game's
# first prompt says it could not be read and where it now is (or, memory running out again
# before that prompt, the one-line notice with status 71 says where); memory running out once
# it has been read ends the game with the notice, the save at its name. Writing: memory
# running out writing the save leaves it at its name, untouched; the game says it could not be
# saved and goes on, and the closed window's save, short of memory too, ends with status 2 and
# standard error saying so and that the last good save is kept (or, finding room, saves the same
# game again and ends with status 0); memory running out outside the writing ends the game with
# the notice. Whatever a run says of the save is true.
#
# Give this a game built without the sanitizers (the release game, in a sanitized build) and
# the failing allocator built beside it.
# Usage: memory_runs_out_large_save.sh <marevanta binary> <source folder> <failing allocator>
set -uo pipefail
export LC_ALL=C.UTF-8
game="$1"
source_dir="$(realpath "$2")"
allocator="$3"
name="memory runs out in a large save"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"
in_an_english_game_folder_with_the_failing_allocator
POINTS=100
large="$work/large.dat"
make_large_save "$large"
cp "$large" "$save"

# ---------------------------------------------------------------- continuing

printf '1\n' >"$work/continue.txt"
count_the_calls "$work/game" "$work/continue.txt" continue
log="$work/continue.log"
opened="$(calls_at "$log" open "$SAVE_PATH")"
played="$(calls_at "$log" open screens.txt 2)"
text_at "$work/continue.count/game/screens.txt" 2
if [ "$counted_status" -ne 0 ] || [ -z "$opened" ] || [ -z "$played" ] || [[ $text != *"$LOADED_LINE"* ]]; then
    fail "the counting run did not continue the large save (status $counted_status)"
    finish
fi

# check_continue <copy folder> <call>
check_continue() {
    local copy=$1 n=$2
    check_copy "$copy" "$large"
    told_set_aside_at_start
    if [ "$c_kept" = "kept at its name" ] && [ "$c_status" != "$OUT_OF_MEMORY" ] &&
        [[ ${screen_text[2]-} != *"$LOADED_LINE"* ]]; then
        copy_fault "kept the save at its name, neither loaded nor ended by memory running out (status $c_status)"
    fi
    copy_result "$n" "$c_kept, status $c_status"
}

spread $((opened + 1)) "$played" "$POINTS" >"$work/calls.txt"
sweep_in_copies "$work/game" "$work/continue.txt" "$work/calls.txt" check_continue "$work/continued.txt"
outcomes "$work/continued.txt" "memory ran out at $(wc -l <"$work/calls.txt") points of continuing the large save, calls $((opened + 1)) to $played (its first prompt)"

# ---------------------------------------------------------------- writing

printf '1\nsave\n' >"$work/save.txt"
count_the_calls "$work/game" "$work/save.txt" save
log="$work/save.log"
played="$(calls_at "$log" open screens.txt 2)"
written="$(calls_at "$log" rename "$SAVE_PATH" 1)"
if [ "$counted_status" -ne 0 ] || [ -z "$played" ] || [ -z "$written" ] || [ "$written" -le "$played" ]; then
    fail "the counting run did not continue the large save and save it (status $counted_status)"
    finish
fi

# check_write <copy folder> <call>
check_write() {
    local copy=$1 n=$2 outcome=""
    check_copy "$copy" "$large"
    [ "${#c_damaged[@]}" -eq 0 ] || copy_fault "a save was set aside: ${c_damaged[*]##*/}"
    case "$c_status" in
        "$OUT_OF_MEMORY") outcome="ran out (status $OUT_OF_MEMORY)" ;;
        "$NOT_SAVED")
            outcome="not saved, and not saved as the window closed (status $NOT_SAVED)"
            [[ ${screen_text[3]-} == *"Error: the game could not be saved in gameData/save"* ]] ||
                copy_fault "the save command's prompt does not say the game could not be saved: ${screen_text[3]-}"
            [[ $c_err == *"the game could not be saved in gameData/save"*"The last good save, $SAVE_PATH, is kept as it was."* ]] ||
                copy_fault "standard error does not say the game could not be saved and the last good save is kept: ${c_err:0:300}"
            ;;
        0)
            # The window's save found room where the command's had not.
            outcome="not saved, then saved as the window closed (status 0)"
            [[ ${screen_text[3]-} == *"Error: the game could not be saved in gameData/save"* ]] ||
                copy_fault "the save command's prompt does not say the game could not be saved: ${screen_text[3]-}"
            ;;
        *) [ "$c_status" -ge 128 ] || copy_fault "ended with status $c_status" ;;
    esac
    copy_result "$n" "$outcome"
}

spread $((played + 1)) "$written" "$POINTS" >"$work/calls.txt"
sweep_in_copies "$work/game" "$work/save.txt" "$work/calls.txt" check_write "$work/written.txt"
outcomes "$work/written.txt" "memory ran out at $(wc -l <"$work/calls.txt") points of writing the large save again, calls $((played + 1)) to $written (its rename into place)"

finish "memory running out continuing or writing a large save never ended the game by a signal nor lost the save"
