#!/usr/bin/env bash
# The window closed, or the game sent SIGTERM, the moment the window manager lists the window,
# with a window manager started just before the game and every core kept busy: the game shows
# its window without waiting for the window manager to map it, so whatever the window manager
# does meanwhile, the close or the signal ends the game. Each game starts with a window manager
# of its own, started as the game is; the window is listed as the game shows it, on its first
# screen (the language screen, or the start menu when there is a language file), where a close
# or a signal ends the game with status 0 and nothing said, the save as it was.
#
# Usage: close_as_shown.sh <marevanta binary> <source folder> [rounds] [busy loops]
# Each round closes the window at both first screens and sends SIGTERM at the start menu; the
# rounds are 8 unless given; the busy loops, twice the cores.
# Needs Xvfb, openbox, wmctrl, xdotool and xwd (scripts/install-deps --tests installs them).
set -uo pipefail
game_given="$(realpath "$1")"
source_dir="$(realpath "$2")"
rounds="${3:-8}"
busy_loops="${4:-$(($(nproc) * 2))}"
test_name="close as shown"
source "$source_dir/tests/window/window_setup.sh"

seed_save
start_busy_loops "$busy_loops"

# end_at_start <place> <folder options> <close|TERM> <the save: none|kept>
# Starts a window manager and the game together, and the moment the window is listed, closes it
# or sends the signal; the game must then end within a minute, with status 0, the save as it
# was and nothing said.
ended=0
end_at_start() {
    place="$1 ($round)"
    prepare $2
    start_manager
    start_game
    if ! wait_listed; then
        # Without its window, the game must still end at a stop signal.
        kill -TERM "$game_pid" 2>/dev/null
        wait_for_end 30
        return
    fi
    if [ "$3" = close ]; then
        wmctrl -i -c "$window"
    else
        kill -"$3" "$game_pid"
    fi
    wait_for_end 60
    expect_status 0
    case "$4" in
        none) expect_no_save ;;
        kept) expect_save_kept ;;
    esac
    expect_nothing_said
    ended=$((ended + 1))
}

for round in $(seq "$rounds"); do
    end_at_start "the language screen closed" "no-language no-save" close none
    end_at_start "the start menu closed" "" close kept
    end_at_start "SIGTERM at the start menu" "" TERM kept
    rm -rf "$work"/game*
done

echo "close as shown: $ended games ended with $busy_loops busy loops, $failures failed checks"
[ "$failures" -eq 0 ]
