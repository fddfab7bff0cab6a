#!/usr/bin/env bash
# Memory that stays short once it has run out, as when another process has taken it under strict
# overcommit: from the refused call on every allocation is refused, whatever the game frees (the
# failing allocator's MEMORY_STAYS_SHORT), so that the reserve the game hands back makes no room.
# A new English game moves east (a move saves first), types `save`, `load`, and `close`
# answered yes, which saves; memory runs out for good at allocations of each of these in turn,
# each time in a copy of the game of its own.
#
# With no memory left the game can show nothing more: wherever memory runs out, from the game's
# own start to its last allocation, it must end with status 71 and the one-line notice on
# standard error. Inside a save's writing or reading, memory running out throws, and letting go
# of the tree then being built is refused too: the game must end there with that status, never
# by a signal (a throw out of that teardown, a destructor, would abort it). The save is whole:
# none until the move's save is in place, then the last one written, byte for byte (each taken
# from a game stopped just after it, which loads); nothing is set aside and no temporary file
# is left, so the notice's word that any earlier save is kept as it was is true.
#
# Every call of the `save` command's writing (from the new-handler set as it begins to the
# rename of its temporary file) and of `load`'s reading (from the new-handler set as it begins
# to the freeing of the block the file was read into) is tried: a part-built tree is let go
# there, at a different point at each call. Elsewhere a spread of each phase: the move's save
# and the close's write the same game as the `save` command's, so their calls meet the same
# trees at the same points, and what differs, the caller that takes the failure, is the same
# at every call of one save; outside the saves memory running out ends the game at once, as
# memory_runs_out_starting.sh tries at each call of a game's start.
#
# Give this a game built without the sanitizers (the release game, in a sanitized build) and
# the failing allocator built beside it.
# Usage: memory_stays_short.sh <marevanta binary> <source folder> <failing allocator>
set -uo pipefail
export LC_ALL=C.UTF-8
game="$1"
source_dir="$(realpath "$2")"
allocator="$3"
name="memory stays short"
# shellcheck source=running_game.sh
source "$(dirname "$0")/running_game.sh"
in_an_english_game_folder_with_the_failing_allocator
POINTS=60

printf 'east\nsave\nload\nclose\nyes\n' >"$work/lines.txt"
count_the_calls "$work/game" "$work/lines.txt" stays
log="$work/stays.log"
started="$(calls_at "$log" start)"
prompt=()
for p in 1 2 3 4 5; do prompt[p]="$(calls_at "$log" open screens.txt "$p")"; done
save_spans "$log"
read_screens "$work/stays.count/game/screens.txt"
if [ "$counted_status" -ne 0 ] || [ -z "$started" ] || [ -z "${prompt[5]}" ] ||
    [[ ${screen_text[2]-} != *"You go east."* || ${screen_text[3]-} != *"The game has been saved."* ||
        ${screen_text[4]-} != *"$LOADED_LINE"* ]]; then
    fail "the counting run did not move, save, load and close (status $counted_status): ${screen_text[4]: -200}"
    finish
fi
# The move's save, the save command's, load's reading and the close's save, each after its prompt.
if [ "${span_kind[*]}" != "write write read write" ] || [ "${span_first[0]}" -le "${prompt[1]}" ] ||
    [ "${span_last[0]}" -ge "${prompt[2]}" ] || [ "${span_first[1]}" -le "${prompt[2]}" ] ||
    [ "${span_last[1]}" -ge "${prompt[3]}" ] || [ "${span_first[2]}" -le "${prompt[3]}" ] ||
    [ "${span_last[2]}" -ge "${prompt[4]}" ] || [ "${span_first[3]}" -le "${prompt[5]}" ] ||
    [ "${span_last[3]}" != "$counted_calls" ]; then
    fail "the counting run's log does not show the saves and the load where they belong: ${span_kind[*]-} ${span_first[*]-} ${span_last[*]-} (prompts ${prompt[*]})"
    finish
fi

# The saves written, each as a game stopped just after it left it: memory runs out for good at
# the next call, and it ends with status 71. Each loads.
declare -A saved_digest=()
for s in 0 1 3; do
    folder="$work/saved.$s"
    if [ "$s" -eq 3 ]; then
        # Nothing is allocated after the close's save: the counting run's is the game's last.
        folder="$work/stays.count/game"
    else
        rm -rf "$folder"
        cp -a "$work/game" "$folder"
        play_in "$folder" "$work/lines.txt" "$work/saved.$s.err" MEMORY_STAYS_SHORT=1 \
            MEMORY_RUNS_OUT_AT=$((span_last[s] + 1))
    fi
    if { [ "$s" -ne 3 ] && [ "$status" -ne "$OUT_OF_MEMORY" ]; } || [ ! -f "$folder/$SAVE_PATH" ]; then
        fail "setting up: the game stopped after save $s ended with status $status, or left no save"
        finish
    fi
    cp "$folder/$SAVE_PATH" "$work/saved.$s.dat"
    read -r saved_digest[$s] _ < <(sha256sum "$work/saved.$s.dat")
    rm -rf "$work/loads"
    cp -a "$work/game" "$work/loads"
    cp "$work/saved.$s.dat" "$work/loads/$SAVE_PATH"
    loads_again "$work/loads" || { fail "setting up: save $s does not load"; finish; }
done

# phase_of <call>: in $phase, what the game was doing at that call; in $expected, which save
# (0, 1 or 3: the index of its span) must be at its name after memory ran out there ("" for none).
phase_of() {
    local n=$1
    span_of "$n"
    case "$span" in
        0) phase="the move's save" ;;
        1) phase="the save command's writing" ;;
        2) phase="load's reading" ;;
        3) phase="the close's save" ;;
        *)
            if [ "$n" -le "${prompt[1]}" ]; then phase="the start"
            elif [ "$n" -le "${prompt[2]}" ]; then phase="the move"
            elif [ "$n" -le "${prompt[3]}" ]; then phase="the save command"
            elif [ "$n" -le "${prompt[4]}" ]; then phase="the load command"
            else phase="the close"
            fi
            ;;
    esac
    expected=""
    [ "$n" -le "${span_last[0]}" ] || expected=0
    [ "$n" -le "${span_last[1]}" ] || expected=1
    [ "$n" -le "${span_last[3]}" ] || expected=3
}

# check_stays_short <copy folder> <call>
check_stays_short() {
    local copy=$1 n=$2 kept
    copy_facts "$copy"
    common_copy_checks
    phase_of "$n"
    [ "$c_status" = "$OUT_OF_MEMORY" ] ||
        copy_fault "memory ran out for good in $phase, and the game ended with status $c_status, not $OUT_OF_MEMORY: ${c_err:0:200}"
    [ "${#c_damaged[@]}" -eq 0 ] || copy_fault "a save was set aside: ${c_damaged[*]##*/}"
    if [ -z "$expected" ]; then
        kept="no save"
        [ -z "$c_save" ] || copy_fault "left a save, yet memory ran out before the first was in place"
    else
        kept="save $expected kept"
        [ -n "$c_save" ] && [ "${c_digests[$n]-}" = "${saved_digest[$expected]}" ] ||
            copy_fault "the save at its name is not save $expected, the last written before memory ran out"
    fi
    copy_result "$n" "$phase: status $c_status, $kept"
}

# Every call of the save command's writing and of load's reading; a spread of each other phase.
{
    spread $((started + 1)) "${prompt[1]}" "$POINTS"
    spread $((prompt[1] + 1)) $((span_first[0] - 1)) 10
    spread "${span_first[0]}" "${span_last[0]}" "$POINTS"
    spread $((span_last[0] + 1)) $((span_first[1] - 1)) "$POINTS"
    seq "${span_first[1]}" "${span_last[1]}"
    spread $((span_last[1] + 1)) $((span_first[2] - 1)) 10
    seq "${span_first[2]}" "${span_last[2]}"
    spread $((span_last[2] + 1)) $((span_first[3] - 1)) "$POINTS"
    spread "${span_first[3]}" "${span_last[3]}" "$POINTS"
} | sort -n -u >"$work/calls.txt"
sweep_digests=1
sweep_settings=(MEMORY_STAYS_SHORT=1)
sweep_in_copies "$work/game" "$work/lines.txt" "$work/calls.txt" check_stays_short "$work/results.txt"
outcomes "$work/results.txt" "memory ran out for good at $(wc -l <"$work/calls.txt") of the $counted_calls allocations of a new game that moves, saves, loads and closes (every one of the save command's writing, calls ${span_first[1]} to ${span_last[1]}, and of load's reading, calls ${span_first[2]} to ${span_last[2]})"
finish "memory short for good ended the game with its status and line wherever it ran out, the last save whole"
