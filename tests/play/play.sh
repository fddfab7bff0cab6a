#!/usr/bin/env bash
# Plays a script of typed lines through the game binary, headless, and checks what the
# screen shows at each prompt. Usage: play.sh <marevanta binary> <source folder> <script>
#
# A script is read top to bottom:
#   # ...       a comment
#   > text      a line the player types (">" alone types an empty line; "> <<ESC>>" presses
#               Escape and "> <<CLOSE>>" closes the window)
#   ? text      the screen now shows this text: the screen at the prompt that follows the
#               lines typed so far (before any line is typed, the first screen). In the text
#               area only what came in since the prompt before counts, not the line typed
#               there: a check can never be met by an earlier answer still on the screen.
#               The rest of the window (the panels, a question's screen) counts whole.
#   ! text      the screen now does not show this text, anywhere
#   ends N      the game ends here with exit status N, having read every line typed and
#               asked for nothing more; lines after it start the game again in the same
#               folder, so the language file and the save carry over
# The game runs in a fresh temporary folder holding gameData/ (fonts and graphics linked, a
# save folder of its own), with its chance seeded the same way on every run.
set -uo pipefail
# Rows are cut into cells, one character each: the dump is UTF-8.
export LC_ALL=C.UTF-8
game="$(realpath "$1")"
source_dir="$(realpath "$2")"
script="$3"
name="$(basename "$script" .play)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/gameData"
ln -s "$source_dir/gameData/fonts" "$work/game/gameData/fonts"
ln -s "$source_dir/gameData/graphics" "$work/game/gameData/graphics"

failures=0
fail() {
    echo "$name:$1: $2" >&2
    failures=$((failures + 1))
}

run=0
typed=()       # the lines of the run under way
checks=()      # "kind<TAB>read<TAB>script line<TAB>text"

# Splits the run's screen dump into one file per prompt, $work/run<run>/<read>.txt, and
# notes where each prompt read its line in $work/run<run>/<read>.at ("35,27").
split_dump() {
    local dir="$work/run$run"
    mkdir -p "$dir"
    awk -v dir="$dir" '
        /^--- read [0-9]+ at \([0-9-]+,[0-9-]+\) max [0-9]+ ---$/ {
            if (file != "") close(file)
            n++
            file = sprintf("%s/%d.txt", dir, n)
            printf "" > file
            at = $5
            gsub(/[()]/, "", at)
            print at > sprintf("%s/%d.at", dir, n)
            close(sprintf("%s/%d.at", dir, n))
            next
        }
        file != "" { print > file }
    ' "$work/dump$run.txt"
}

# The game's text area in the dump: 25 rows from row 2, from column 35 on, with its prompt
# below it at column 35 of row 27.
TEXT_TOP=2
TEXT_ROWS=25
TEXT_LEFT=35
TEXT_PROMPT="35,27"

# Writes $work/run<run>/<read>.new.txt: prompt <read>'s screen with the text area's rows
# that were already there at the prompt before blanked, and the echo of the line typed
# there too. How far the text area scrolled in between is found as the smallest shift
# that lays the earlier rows over the new ones; a cleared area overlaps nothing. A screen
# that reads elsewhere than at the text area's prompt (the language screen, the start
# menu) is drawn whole for its question, and counts whole.
mark_new_rows() {
    local dir="$work/run$run" read="$1" typed_there="$2"
    if [ "$(cat "$dir/$read.at")" != "$TEXT_PROMPT" ]; then
        cp "$dir/$read.txt" "$dir/$read.new.txt"
        return
    fi
    local -a now before old new
    mapfile -t now <"$dir/$read.txt"
    if [ "$read" -gt 1 ]; then mapfile -t before <"$dir/$((read - 1)).txt"; fi
    local r shift filled=0 first_new
    for ((r = 0; r < TEXT_ROWS; r++)); do
        old[r]="${before[TEXT_TOP + r]-}"
        old[r]="${old[r]:TEXT_LEFT}"
        new[r]="${now[TEXT_TOP + r]-}"
        new[r]="${new[r]:TEXT_LEFT}"
        [ -n "${old[r]// /}" ] && filled=$((r + 1))
    done
    for ((shift = 0; shift < filled; shift++)); do
        for ((r = shift; r < filled; r++)); do
            [ "${old[r]}" == "${new[r - shift]}" ] || continue 2
        done
        break
    done
    first_new=$((filled - shift))
    if [ "$read" -gt 1 ] && [ "$first_new" -lt "$TEXT_ROWS" ] &&
        [ "${new[first_new]}" == "$typed_there" ]; then
        first_new=$((first_new + 1))
    fi
    for ((r = 0; r < ${#now[@]}; r++)); do
        if ((r >= TEXT_TOP && r - TEXT_TOP < first_new)); then
            printf '%s\n' "${now[r]:0:TEXT_LEFT}"
        else
            printf '%s\n' "${now[r]}"
        fi
    done >"$dir/$read.new.txt"
}

play_run() {
    local expected_status="$1" at_line="$2"
    run=$((run + 1))
    local dump="$work/dump$run.txt"
    : >"$dump"
    local status=0
    (cd "$work/game" &&
        printf '%s\n' "${typed[@]+"${typed[@]}"}" |
        CELLTERM_HEADLESS=1 CELLTERM_DUMP="$dump" MAREVANTA_SEED=20261214 \
            timeout 600 "$game" >"$work/out$run.txt" 2>"$work/err$run.txt") || status=$?
    split_dump
    local reads
    reads=$(grep -c '^--- read ' "$dump")
    if [ "$status" -ne "$expected_status" ]; then
        fail "$at_line" "the game ended with status $status, not $expected_status"
        sed 's/^/    stderr: /' "$work/err$run.txt" >&2
    fi
    if [ "$reads" -ne "${#typed[@]}" ]; then
        fail "$at_line" "the game asked for $reads lines, the script typed ${#typed[@]}"
        [ -f "$work/run$run/$reads.txt" ] && sed 's/^/    | /' "$work/run$run/$reads.txt" >&2
    fi
    local n
    for ((n = 1; n <= reads; n++)); do
        if [ "$n" -eq 1 ]; then mark_new_rows 1 ""; else mark_new_rows "$n" "${typed[n - 2]-}"; fi
    done
    local check kind read line text screen
    for check in "${checks[@]+"${checks[@]}"}"; do
        IFS=$'\t' read -r kind read line text <<<"$check"
        screen="$work/run$run/$read.txt"
        if [ ! -f "$screen" ]; then
            fail "$line" "no prompt $read came to look at"
            continue
        fi
        if [ "$kind" = "?" ] && ! grep -qF -- "$text" "$work/run$run/$read.new.txt"; then
            fail "$line" "the screen does not show, among what came since the line before: $text"
            sed 's/^/    | /' "$work/run$run/$read.new.txt" >&2
        elif [ "$kind" = "!" ] && grep -qF -- "$text" "$screen"; then
            fail "$line" "the screen shows: $text"
            sed 's/^/    | /' "$screen" >&2
        fi
    done
    typed=()
    checks=()
}

number=0
while IFS= read -r raw || [ -n "$raw" ]; do
    number=$((number + 1))
    case "$raw" in
        '' | '#'*) ;;
        '>') typed+=("") ;;
        '> '*) typed+=("${raw#> }") ;;
        '? '* | '! '*)
            checks+=("${raw:0:1}"$'\t'"$((${#typed[@]} + 1))"$'\t'"$number"$'\t'"${raw:2}")
            ;;
        'ends '*) play_run "${raw#ends }" "$number" ;;
        *) fail "$number" "not a script line: $raw" ;;
    esac
done <"$script"
if [ "${#typed[@]}" -gt 0 ] || [ "${#checks[@]}" -gt 0 ]; then
    fail "$number" "the script does not say how the game ends (ends N)"
fi

if [ "$failures" -gt 0 ]; then
    echo "$name: $failures failed checks" >&2
    exit 1
fi
echo "$name: played $run runs, every check held"
