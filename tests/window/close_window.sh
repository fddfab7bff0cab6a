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

failures=0
fail() {
    echo "close window: $*" >&2
    failures=$((failures + 1))
}

for tool in Xvfb openbox wmctrl xdotool xwd setpriv; do
    if ! command -v "$tool" >/dev/null; then
        echo "close window: $tool is missing; scripts/install-deps --tests installs it" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
server=""
manager=""
busy=()
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Run as root, the game could write any folder: there it plays as the ordinary user nobody,
# from a folder and a copy of the binary that user can reach.
chmod 755 "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
cp "$game_given" "$work/marevanta"
game="$work/marevanta"
# For a sanitized game: the memory libdbus keeps is not the game's (see lsan.supp).
cp "$source_dir/tests/window/lsan.supp" "$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# --- the X server and the window manager, on a display no one else uses
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "close window: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 200); do
    wmctrl -m >/dev/null 2>&1 && break
    sleep 0.05
done
if ! wmctrl -m >/dev/null 2>&1; then
    echo "close window: the window manager did not start: $(cat "$work/openbox.log")" >&2
    exit 1
fi

# --- a saved game to continue: English, played headless up to its first prompt, where the
# end of the typed lines closes it and it saves
new_folder() {
    mkdir -p "$1/gameData"
    cp -r "$source_dir/gameData/fonts" "$source_dir/gameData/graphics" "$1/gameData/"
}
new_folder "$work/seed"
(cd "$work/seed" && printf '1\n' | CELLTERM_HEADLESS=1 MAREVANTA_SEED=20261214 \
    timeout 300 "$game" >/dev/null 2>"$work/seed/err.txt")
seeded=$?
if [ "$seeded" -ne 0 ] || [ ! -f "$work/seed/gameData/save/savefile1.dat" ]; then
    echo "close window: the first game, headless, ended with status $seeded and no save:" \
        "$(cat "$work/seed/err.txt")" >&2
    exit 1
fi

# A folder for one close: the language file (unless "no-language"), the saved game (unless
# "no-save"), a save folder nobody may write ("read-only").
folder_number=0
prepare() {
    folder_number=$((folder_number + 1))
    dir="$work/close$folder_number"
    new_folder "$dir"
    mkdir -p "$dir/gameData/save"
    [[ " $* " == *" no-language "* ]] ||
        cp "$work/seed/gameData/save/config.ini" "$dir/gameData/save/"
    [[ " $* " == *" no-save "* ]] ||
        cp "$work/seed/gameData/save/savefile1.dat" "$dir/gameData/save/"
    chmod -R a+rX "$dir"
    if [[ " $* " == *" read-only "* ]]; then
        chmod 555 "$dir/gameData/save"
    else
        chmod 777 "$dir/gameData/save"
        [ -f "$dir/gameData/save/savefile1.dat" ] && chmod 666 "$dir/gameData/save/savefile1.dat"
    fi
    if [ -f "$dir/gameData/save/savefile1.dat" ]; then
        cp "$dir/gameData/save/savefile1.dat" "$dir/save_before"
        stat -c %i "$dir/gameData/save/savefile1.dat" >"$dir/save_file_before"
    fi
}

# Starts the game in $dir and waits for its window: $window.
start() {
    (cd "$dir" && exec env HOME="$dir" "${as_user[@]}" "$game" >"$dir/out.txt" 2>"$dir/err.txt") &
    game_pid=$!
    window=""
    for _ in $(seq 1200); do
        window=$(wmctrl -lp 2>/dev/null | awk -v pid="$game_pid" '$3 == pid { print $1; exit }')
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$window" ]; then
        fail "$place: the window never showed: $(cat "$dir/err.txt")"
        return 1
    fi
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
    local waited=0
    while kill -0 "$game_pid" 2>/dev/null; do
        if [ "$waited" -ge 1200 ]; then
            kill -KILL "$game_pid"
            fail "$place: the game did not end within 120 s of the close"
            break
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
}

# The checks after every close.
expect_status() {
    [ "$status" -eq "$1" ] || fail "$place: status $status, not $1; standard error: $(cat "$dir/err.txt")"
    ! grep -q 'X Error' "$dir/err.txt" || fail "$place: an X error was reported: $(cat "$dir/err.txt")"
    ! grep -q 'Sanitizer' "$dir/err.txt" || fail "$place: $(cat "$dir/err.txt")"
}
expect_save_kept() {
    cmp -s "$dir/save_before" "$dir/gameData/save/savefile1.dat" ||
        fail "$place: the save is not as it was"
}
# A save written anew replaces the file: another file, never the same one changed.
expect_saved() {
    if [ ! -f "$dir/gameData/save/savefile1.dat" ]; then
        fail "$place: nothing was saved"
    elif [ -f "$dir/save_file_before" ] &&
        [ "$(cat "$dir/save_file_before")" = "$(stat -c %i "$dir/gameData/save/savefile1.dat")" ]; then
        fail "$place: the save was not written"
    fi
}
expect_nothing_said() {
    [ ! -s "$dir/err.txt" ] || fail "$place: standard error says: $(cat "$dir/err.txt")"
}
expect_notice() {
    grep -q "$1" "$dir/err.txt" ||
        fail "$place: standard error does not say \"$1\": $(cat "$dir/err.txt")"
}

for _ in $(seq "$busy_loops"); do
    (while :; do :; done) &
    busy+=($!)
done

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
        none) [ ! -e "$dir/gameData/save/savefile1.dat" ] || fail "$place: a game was saved" ;;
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
    rm -rf "$work"/close*
done

echo "close window: $closes closes with $busy_loops busy loops, $failures failed checks"
[ "$failures" -eq 0 ]
