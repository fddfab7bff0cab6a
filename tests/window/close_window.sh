#!/usr/bin/env bash
# The window's close button, pressed through a window manager on a real X server while every
# core is kept busy, at each place the game can be: the language screen, the start menu, the
# prompt, a question (after "close") and the story a new game tells. Every close ends the game:
# with status 0, having saved where a close saves (the start screens have nothing to save and
# leave the save as it was); and, with a save folder the game cannot write, with status 2 and
# the notice of what was lost and what is kept on standard error. Whatever the X server says
# about requests on the closing window, the game never ends on an X error.
#
# Usage: close_window.sh <marevanta binary> <source folder> [closes at each place]
#                        [busy loops]
# The closes at each place are 3 unless given; the busy loops, twice the cores. A long run:
# close_window.sh build/release/marevanta . 30 (30 closes at each of the 7 places).
# Needs Xvfb, openbox, wmctrl, xdotool and xwd (scripts/install-deps --tests installs them).
set -uo pipefail
game_given="$(realpath "$1")"
source_dir="$(realpath "$2")"
rounds="${3:-3}"
busy_loops="${4:-$(($(nproc) * 2))}"
test_name="close window"
source "$source_dir/tests/window/window_setup.sh"

start_manager ready
seed_save

# Starts the game in $dir and waits for its window: $window, made the active one.
start() {
    start_game
    wait_listed || return 1
    timeout 30 xdotool windowactivate --sync "$window" >/dev/null 2>&1
    return 0
}

# Waits until the window's picture has stayed the same for a second: the game waits for the
# player, at a read (its pauses, shorter, come between changes). After typing, "changed" waits
# first for the picture to be another than the one before. The picture waited for: $picture.
picture=""
wait_still() {
    local last="" now same=0
    for _ in $(seq 240); do
        now=$(xwd -silent -id "$window" 2>/dev/null | md5sum)
        if [ "${1:-}" = changed ] && [ "$now" = "$picture" ]; then
            same=0
        elif [ "$now" = "$last" ]; then
            same=$((same + 1))
            if [ "$same" -ge 4 ]; then
                picture="$now"
                return 0
            fi
        else
            same=0
        fi
        last="$now"
        sleep 0.25
    done
    fail "$place: the window never came to a still picture"
}

# Types a line into the window, as the player would.
type_line() {
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# Closes the window through the window manager, a moment (up to a second) after $1 seconds,
# and waits for the game to end: its status in $status.
close_after() {
    sleep "$1.$((RANDOM % 10))"
    wmctrl -i -c "$window"
    wait_for_end 120
}

start_busy_loops "$busy_loops"

# close_at <place> <folder options> <what comes before the close> <status> <the save> [<notice>]
# Plays one close: in a folder prepared with the options, the lines typed (separated by "|"),
# each once the game waits for it, then the close once the game waits again; or, for "story",
# the close two seconds into the story. Then the status, the save ("none": there is none;
# "kept": as it was; "saved": written anew) and standard error (the notice, or nothing).
closes=0
close_at() {
    place="$1 ($round)"
    prepare $2
    start || return
    if [ "$3" = story ]; then
        close_after 2
    else
        wait_still
        local line lines
        IFS='|' read -r -a lines <<<"$3"
        for line in "${lines[@]}"; do
            type_line "$line"
            wait_still changed
        done
        close_after 0
    fi
    expect_status "$4"
    case "$5" in
        none) expect_no_save ;;
        kept) expect_save_kept ;;
        saved) expect_saved ;;
    esac
    if [ -n "${6:-}" ]; then
        expect_notice "$6"
    else
        expect_nothing_said
    fi
    closes=$((closes + 1))
}

for round in $(seq "$rounds"); do
    close_at "the language screen" "no-language no-save" "" 0 none
    close_at "the start menu" "" "" 0 kept
    close_at "the prompt" "" "1" 0 saved
    close_at "the question after \"close\"" "" "1|close" 0 saved
    close_at "the story of a new game" "no-save" story 0 saved
    close_at "the prompt, the save folder read-only" "read-only" "1" 2 kept "is kept as it was"
    close_at "the story, the save folder read-only" "no-save read-only" story 2 none \
        "There is no earlier save"
    rm -rf "$work"/game*
done

echo "close window: $closes closes with $busy_loops busy loops, $failures failed checks"
[ "$failures" -eq 0 ]
