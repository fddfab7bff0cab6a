# What the window scripts share, read by each with `source`: an X server of their own, a window
# manager on it, busy loops, the game run as an ordinary user from folders made for it, and the
# checks of how it ended. Before reading it, a script sets:
#   test_name   the name its messages begin with
#   game_given  the marevanta binary, source_dir the source folder
# Reading it checks the tools, makes the work folder (removed at the end with all that was
# started) and starts the X server, on a display no one else uses: $DISPLAY.

failures=0
fail() {
    echo "$test_name: $*" >&2
    failures=$((failures + 1))
}

for tool in Xvfb openbox wmctrl xdotool xwd setpriv; do
    if ! command -v "$tool" >/dev/null; then
        echo "$test_name: $tool is missing; scripts/install-deps --tests installs it" >&2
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

# Without -noreset, the server starts anew whenever its last client leaves, as between a game
# and the next one's window manager, and a game that connects meanwhile finds no display.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
server=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "$test_name: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# Starts the window manager, in place of the one running, if any; with "ready", waits until it
# manages the screen, or the script ends.
start_manager() {
    if [ -n "$manager" ]; then
        kill "$manager" 2>/dev/null
        wait "$manager" 2>/dev/null
    fi
    HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    manager=$!
    [ "${1:-}" = ready ] || return 0
    for _ in $(seq 200); do
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "$test_name: the window manager did not start: $(cat "$work/openbox.log")" >&2
    exit 1
}

# Twice as many as the cores unless given: every core kept busy.
start_busy_loops() {
    local loop
    for loop in $(seq "${1:-$(($(nproc) * 2))}"); do
        (while :; do :; done) &
        busy+=($!)
    done
}

# --- a saved game to continue: English, played headless up to its first prompt, where the
# end of the typed lines closes it and it saves
new_folder() {
    mkdir -p "$1/gameData"
    cp -r "$source_dir/gameData/fonts" "$source_dir/gameData/graphics" "$1/gameData/"
}
seed_save() {
    new_folder "$work/seed"
    (cd "$work/seed" && printf '1\n' | CELLTERM_HEADLESS=1 MAREVANTA_SEED=20261214 \
        timeout 300 "$game" >/dev/null 2>"$work/seed/err.txt")
    local seeded=$?
    if [ "$seeded" -ne 0 ] || [ ! -f "$work/seed/gameData/save/savefile1.dat" ]; then
        echo "$test_name: the first game, headless, ended with status $seeded and no save:" \
            "$(cat "$work/seed/err.txt")" >&2
        exit 1
    fi
}

# A folder for one game, $dir: the language file (unless "no-language"), the saved game (unless
# "no-save"), a save folder nobody may write ("read-only").
folder_number=0
prepare() {
    folder_number=$((folder_number + 1))
    dir="$work/game$folder_number"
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

# Starts the game in $dir: $game_pid.
start_game() {
    (cd "$dir" && exec env HOME="$dir" "${as_user[@]}" "$game" >"$dir/out.txt" 2>"$dir/err.txt") &
    game_pid=$!
}

# Waits until the window manager lists the game's window: $window. Looks every $1 seconds
# (0.05 unless given), up to a minute.
wait_listed() {
    local every="${1:-0.05}" deadline=$((SECONDS + 60))
    window=""
    while [ "$SECONDS" -lt "$deadline" ]; do
        window=$(wmctrl -lp 2>/dev/null | awk -v pid="$game_pid" '$3 == pid { print $1; exit }')
        [ -n "$window" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || break
        sleep "$every"
    done
    fail "$place: the window never showed: $(cat "$dir/err.txt")"
    return 1
}

# Waits up to $1 seconds for the game to end, then ends it: its status in $status.
wait_for_end() {
    local waited=0
    while kill -0 "$game_pid" 2>/dev/null; do
        if [ "$waited" -ge $(($1 * 10)) ]; then
            kill -KILL "$game_pid"
            fail "$place: the game did not end within $1 s"
            break
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
}

# The checks after a game ended.
expect_status() {
    [ "$status" -eq "$1" ] || fail "$place: status $status, not $1; standard error: $(cat "$dir/err.txt")"
    ! grep -q 'X Error' "$dir/err.txt" || fail "$place: an X error was reported: $(cat "$dir/err.txt")"
    ! grep -q 'Sanitizer' "$dir/err.txt" || fail "$place: $(cat "$dir/err.txt")"
}
expect_no_save() {
    [ ! -e "$dir/gameData/save/savefile1.dat" ] || fail "$place: a game was saved"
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
