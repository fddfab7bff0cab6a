#!/usr/bin/env bash
# Memory running out at every allocation of reading a wide damaged save. The save file is a
# text the reader's first pass lets through to be built as a tree: lists nested as deep as a
# save nests, each of as many values as a save's longest list, each list's last value the next
# list ([0,0,...,[0,0,...,[...]]]). Memory running out while that tree is being built leaves
# the most a part-built tree can hold to be let go, and letting it go takes a list of its own,
# from the memory the game holds back for that moment: a reserve too small for it ends the game
# by an abort. Continued ("1" at the start menu), the file is refused as damaged once built.
#
# Memory runs out at each allocation from the open of the save to its setting aside, each time
# in a copy of the game of its own. Every run ends with a status below 128; the file is whole,
# at its name or set aside byte for byte; and what the game says of it is true: set aside, it
# says so and where, and a save said to be kept or absent is so. Memory running out in the
# reading itself (from the new-handler set as it begins to the freeing of the block the file
# was read into, as the counting run's log gives them) must be told: the file is set aside and
# the new game's first prompt says it could not be read (or, the read going on, that it is
# damaged) and where it now is; the game then
# ends as its closed window's save goes, with status 0, or 2 and its line. Memory running out
# once the file has been read and refused, before it is set aside, ends the game with status
# 71 and the one-line notice, the file at its name.
#
# Give this a game built without the sanitizers (the release game, in a sanitized build) and
# the failing allocator built beside it.
# Usage: memory_runs_out_reading_wide_save.sh <marevanta binary> <source folder> <failing allocator>
set -uo pipefail
export LC_ALL=C.UTF-8
game="$1"
source_dir="$(realpath "$2")"
allocator="$3"
name="memory runs out reading a wide save"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"
in_an_english_game_folder_with_the_failing_allocator

# As deep and as wide as the reader's first pass lets a text be (saveLimits.hpp): 10 levels
# of 10,000 values, 100,000 values in all.
wide="$work/wide.dat"
awk -v levels=10 -v width=10000 'BEGIN {
    for (l = 1; l <= levels; l++) {
        printf "["
        for (i = 1; i < width; i++) printf "0,"
        if (l == levels) printf "0"
    }
    for (l = 1; l <= levels; l++) printf "]"
    printf "\n" }' >"$wide"
cp "$wide" "$save"
printf '1\n' >"$work/continue.txt"

count_the_calls "$work/game" "$work/continue.txt" wide
log="$work/wide.log"
opened="$(calls_at "$log" open "$SAVE_PATH")"
set_aside="$(calls_at "$log" rename "$SAVE_PATH.damaged")"
if [ "$counted_status" -ne 0 ] || [ -z "$opened" ] || [ -z "$set_aside" ]; then
    fail "the counting run did not set the wide save aside (status $counted_status, open ${opened:-none}, set aside ${set_aside:-none})"
    finish
fi
# The reader's first pass read it all: the tree was built, and refused.
text_at "$work/wide.count/game/screens.txt" 2
if [[ $text != *"The saved game is damaged and could not be continued."* ]]; then
    fail "the counting run did not refuse the wide save as damaged: $text"
    finish
fi

save_spans "$log"
if [ "${#span_kind[@]}" -lt 1 ] || [ "${span_kind[0]}" != read ] || [ "${span_first[0]}" -gt "$opened" ] ||
    [ "${span_last[0]}" -ge "$set_aside" ]; then
    fail "the counting run's log does not show the wide save read between its open and its setting aside: ${span_kind[*]-} ${span_first[*]-} ${span_last[*]-}"
    finish
fi

# check_wide <copy folder> <call>
check_wide() {
    local copy=$1 n=$2
    check_copy "$copy" "$wide"
    # Damaged, as the counting run found it, where the refused call was the throw of that
    # refusal, which the C++ library's own emergency room lets through.
    told_a_continued_read "$n" "or damaged"
    copy_result "$n" "$c_kept, status $c_status"
}

seq $((opened + 1)) "$set_aside" >"$work/calls.txt"
sweep_in_copies "$work/game" "$work/continue.txt" "$work/calls.txt" check_wide "$work/results.txt"
outcomes "$work/results.txt" "memory ran out at each allocation of reading a wide damaged save, calls $((opened + 1)) to $set_aside (its reading to call ${span_last[0]})"
finish "memory running out reading a wide damaged save never ended the game by a signal nor lost the file"
