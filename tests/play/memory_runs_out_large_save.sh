#!/usr/bin/env bash
# Memory running out at a spread of the allocations of continuing the large save (make_large_save:
# about 8 MB, the game's own writing), and of writing it again. Each point is tried in a copy of
# the game of its own, from one run that continues the save ("1" at the start menu) and, for the
# writing, types "save" once it has loaded; the end of the input then closes the window, which
# saves once more.
#
# Every run ends with a status below 128, and the save is whole: at its name or set aside, byte
# for byte. The save's reading runs from the new-handler set as it begins to the freeing of the
# block the file was read into, its writing from the new-handler set as it begins to the rename
# of its temporary file (the counting runs' logs give them). Continuing: memory running out
# reading the save sets it aside, and the new game's first prompt says it could not be read and
# where it now is; the game then ends as its closed window's save goes (status 0, or 2 and its
# line). Memory running out once it has been read ends the game with status 71 and the
# one-line notice, the save at its name. Writing: memory running out writing the save leaves it
# at its name, untouched; the `save` command's prompt says the game could not be saved, and
# the closed window's save, short of memory too, ends with status 2 and standard error saying
# so and that the last good save is kept (or, finding room, saves the same game again and ends
# with status 0); memory running out before the writing begins ends the game with status 71
# and the notice. Whatever a run says of the save is true.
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

save_spans "$log"
if [ "${#span_kind[@]}" -lt 1 ] || [ "${span_kind[0]}" != read ] || [ "${span_first[0]}" -gt "$opened" ] ||
    [ "${span_last[0]}" -ge "$played" ]; then
    fail "the counting run's log does not show the large save read before the first prompt: ${span_kind[*]-} ${span_first[*]-} ${span_last[*]-}"
    finish
fi
read_last=${span_last[0]}

# check_continue <copy folder> <call>
check_continue() {
    local copy=$1 n=$2
    check_copy "$copy" "$large"
    told_a_continued_read "$n"
    copy_result "$n" "$c_kept, status $c_status"
}

spread $((opened + 1)) "$played" "$POINTS" >"$work/calls.txt"
sweep_in_copies "$work/game" "$work/continue.txt" "$work/calls.txt" check_continue "$work/continued.txt"
outcomes "$work/continued.txt" "memory ran out at $(wc -l <"$work/calls.txt") points of continuing the large save, calls $((opened + 1)) to $played (its reading to call $read_last, its first prompt after call $played)"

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

save_spans "$log"
# The second span: the first is the continued save's reading.
if [ "${#span_kind[@]}" -lt 2 ] || [ "${span_kind[1]}" != write ] || [ "${span_first[1]}" -le "$played" ] ||
    [ "${span_last[1]}" != "$written" ]; then
    fail "the counting run's log does not show the save written after the save command: ${span_kind[*]-} ${span_first[*]-} ${span_last[*]-}"
    finish
fi

# check_write <copy folder> <call>
check_write() {
    local copy=$1 n=$2 outcome=""
    check_copy "$copy" "$large"
    [ "${#c_damaged[@]}" -eq 0 ] || copy_fault "a save was set aside: ${c_damaged[*]##*/}"
    span_of "$n"
    if [ "$span" = 1 ]; then
        [[ ${screen_text[3]-} == *"Error: the game could not be saved in gameData/save"* ]] ||
            copy_fault "memory ran out writing the save, and the save command's prompt does not say the game could not be saved (status $c_status): ${screen_text[3]:-${c_err:0:200}}"
        case "$c_status" in
            "$NOT_SAVED")
                outcome="not saved, and not saved as the window closed (status $NOT_SAVED)"
                [[ $c_err == *"the game could not be saved in gameData/save"*"The last good save, $SAVE_PATH, is kept as it was."* ]] ||
                    copy_fault "standard error does not say the game could not be saved and the last good save is kept: ${c_err:0:300}"
                ;;
            # The window's save found room where the command's had not.
            0) outcome="not saved, then saved as the window closed (status 0)" ;;
            *) copy_fault "memory ran out writing the save, and the game ended with status $c_status, not 0 or $NOT_SAVED" ;;
        esac
    else
        outcome="ran out before the save began (status $OUT_OF_MEMORY)"
        [ "$c_status" = "$OUT_OF_MEMORY" ] ||
            copy_fault "memory ran out before the save began, and the game ended with status $c_status, not $OUT_OF_MEMORY"
    fi
    copy_result "$n" "$outcome"
}

spread $((played + 1)) "$written" "$POINTS" >"$work/calls.txt"
sweep_in_copies "$work/game" "$work/save.txt" "$work/calls.txt" check_write "$work/written.txt"
outcomes "$work/written.txt" "memory ran out at $(wc -l <"$work/calls.txt") points of the save command's writing the large save again, calls $((played + 1)) to $written (its writing from call ${span_first[1]} to its rename)"

finish "memory running out continuing or writing a large save never ended the game by a signal nor lost the save"
