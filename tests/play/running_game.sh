# What the played shell scripts share: failed checks counted and said, a folder to start the
# game from, a first game that waits at its prompt for lines from a pipe the script holds open,
# a large save, and memory running out (the failing allocator, copies of a game tried side by
# side, the checks of what each left). Sourced, not run: it expects $name (the script's name in
# what it says), $game and $source_dir, and, by the time a game is started, $work (a temporary
# folder of its own).

failures=0
# Says a failed check, and counts it.
fail() {
    echo "$name: $*" >&2
    failures=$((failures + 1))
}

# Ends the script: with status 1 after any failed check, else saying `$1`.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$name: $failures failed checks" >&2
        exit 1
    fi
    echo "$name: $1"
}

first=""
# Stops the first game, if it still runs, and closes its pipe: for the script's exit.
stop_first_game() {
    exec 3>&- 2>/dev/null
    [ -n "$first" ] && kill "$first" 2>/dev/null
    wait 2>/dev/null
}

# game_folder <folder> [language line]: a folder holding gameData/ (the project's fonts and
# pictures linked, an empty save folder) and, given a line, a language file holding it.
game_folder() {
    mkdir -p "$1/gameData/save"
    ln -s "$source_dir/gameData/fonts" "$1/gameData/fonts"
    ln -s "$source_dir/gameData/graphics" "$1/gameData/graphics"
    if [ $# -ge 2 ]; then printf '%s' "$2" >"$1/gameData/save/config.ini"; fi
}

# For a script that plays $game, a game built without the sanitizers: ends the script unless
# it is built and no older than the sources. Then makes $work (removed on exit) with an English
# game folder in $work/game, whose save is $save and a save set aside $kept.
in_an_english_game_folder() {
    if [ ! -x "$game" ]; then
        fail "no game at $game; build it first (./scripts/test builds it)"
        finish
    fi
    game="$(realpath "$game")"
    local newer
    newer="$(find "$source_dir/src" -newer "$game" -type f -print -quit)"
    if [ -n "$newer" ]; then
        fail "$game is older than $newer; build it again first"
        finish
    fi
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    game_folder "$work/game" 'lang = "english"'
    save="$work/game/gameData/save/savefile1.dat"
    kept="$save.damaged"
}

# The prompts a screen dump shows the game came to.
reads() {
    if [ -f "$1" ]; then grep -c '^--- read ' "$1"; else echo 0; fi
}

# start_first_game <folder>: the game started there, headless and seeded, reading its lines
# from the pipe $work/typed, which this script holds open as descriptor 3 (`echo save >&3`
# types a line; closing it ends the input, as a closed window). Its process is $first, its
# screen at every prompt goes to $work/first.txt, its standard error to $work/first.err.
start_first_game() {
    mkfifo "$work/typed"
    (cd "$1" &&
        CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/first.txt" MAREVANTA_SEED=20261214 \
            exec "$game" <"$work/typed" >"$work/first.out" 2>"$work/first.err") &
    first=$!
    exec 3>"$work/typed"
}

# Waits until the first game has come to its prompt at least $1 times.
wait_for_prompt() {
    local tries=0
    until [ "$(reads "$work/first.txt")" -ge "$1" ]; do
        if ! kill -0 "$first" 2>/dev/null; then
            fail "the first game ended early"
            sed 's/^/    stderr: /' "$work/first.err" >&2
            exit 1
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 6000 ] || { fail "the first game never came to prompt $1"; exit 1; }
        sleep 0.1
    done
}

# second_game_kept_out <folder> <typed lines>: a second game started in the first game's
# folder, typing these lines, is told in both languages (on screen, and on standard error)
# that another game is using the save, reads one key, and ends with status 75.
second_game_kept_out() {
    local status=0
    (cd "$1" &&
        printf '%s' "$2" |
        CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/second.txt" timeout 600 "$game" \
            >"$work/second.out" 2>"$work/second.err") || status=$?
    [ "$status" -eq 75 ] || fail "the second game ended with status $status, not 75"
    [ "$(reads "$work/second.txt")" -eq 1 ] ||
        fail "the second game asked for $(reads "$work/second.txt") lines, not one key"
    local told
    for told in "Otro Marevanta abierto ya está usando la partida guardada de esta carpeta." \
        "Another Marevanta already open is using the saved game in this folder."; do
        grep -qF -- "$told" "$work/second.txt" ||
            fail "the second game's screen does not say: $told"
    done
    grep -qF 'gameData/save' "$work/second.err" ||
        fail "the second game said nothing on standard error"
}

# close_first_game <save file> <whole save>: the first game's input ends, as a closed window
# does: it saves, ends with status 0, and the save file is the whole save, byte for byte.
close_first_game() {
    exec 3>&-
    local status=0
    wait "$first" || status=$?
    first=""
    [ "$status" -eq 0 ] || fail "the first game ended with status $status, not 0"
    cmp -s "$1" "$2" || fail "the save is not the first game's whole save"
}

# make_large_save <file>: a large save, the game's own writing of an island with 1,800 things of
# 256 keywords on one floor (about 8 MB and 490,000 values, within every limit a save has), so
# that reading it builds a large tree of values and then the game's objects, and writing it a
# large tree again. Made by hand from a new game's save, then continued and saved by the game.
make_large_save() {
    local folder="$work/large_save_made" status=0
    local made="$folder/gameData/save/savefile1.dat"
    rm -rf "$folder"
    game_folder "$folder" 'lang = "english"'
    (cd "$folder" && printf 'save\n' | CELLTERM_HEADLESS=1 MAREVANTA_SEED=20261214 \
        timeout 120 "$game" >/dev/null 2>&1)
    [ -s "$made" ] || { fail "setting up: no save was made"; finish; }
    # The first empty floor of the island gets 1,800 things of 256 keywords, "p1" to "p256".
    awk -v things=1800 -v words=256 '
        !done && /^\t*"hasItems": \[\],$/ {
            print "\"hasItems\": ["
            for (t = 1; t <= things; t++) {
                print "{\"kind\": \"item\", \"name\": {\"noun\": \"pebble\", \"definite\": \"the\","
                print "\"indefinite\": \"a\", \"ending\": \"\", \"ofThe\": \"\x27s\", \"pronoun\": \"it\","
                print "\"toThe\": \"at the\"}, \"keywords\": ["
                for (w = 1; w <= words; w++) printf "\"p%d\"%s\n", w, (w < words ? "," : "")
                print "], \"displayColor\": \"white\", \"description\": \"A pebble.\", \"mass\": 1,"
                printf "\"isHoldable\": true, \"neededHands\": 1}%s\n", (t < things ? "," : "")
            }
            print "],"
            done = 1
            next
        }
        { print }' "$made" >"$folder/hand_made.dat"
    cp "$folder/hand_made.dat" "$made"
    # Continued and saved by the game: the file under test is the game's own writing.
    (cd "$folder" && printf '1\nsave\n' | CELLTERM_HEADLESS=1 CELLTERM_DUMP=screens.txt \
        MAREVANTA_SEED=20261214 timeout 120 "$game" >/dev/null 2>"$folder/err.txt") || status=$?
    text_at "$folder/screens.txt" 2
    if [ "$status" -ne 0 ] || [[ $text != *"The game has been loaded."* ]]; then
        fail "setting up: the game does not continue the hand-made save (status $status): $(head -c 300 "$folder/err.txt")"
        finish
    fi
    local things
    things=$(grep -c '^[[:space:]]*"p256"$' "$made")
    [ "$things" -eq 1800 ] || { fail "setting up: the game saved $things things of 256 keywords, not 1800"; finish; }
    cp "$made" "$1"
    rm -rf "$folder"
}

# ================================================================ memory running out
# Played under the failing allocator (tests/support/failingAllocator.cpp, preloaded into a game
# built without the sanitizers): memory runs out at a chosen allocation call, the same one run
# after run. A counting run logs the calls at which the game opens and renames files, which mark
# the phases of a game; a sweep then tries each call of a phase in a copy of the game of its own.
# These expect $allocator, the library, besides $game.

OUT_OF_MEMORY=71  # the game's status when memory runs out outside a save's reading and writing
NOT_SAVED=2       # saveSystem::EXIT_NOT_SAVED
RAN_OUT_NOTICE="Marevanta: memory ran out"
SAVE_PATH="gameData/save/savefile1.dat"
LOADED_LINE="The game has been loaded."

# For a script that plays $game under the failing allocator $allocator: ends the script unless
# both are built and up to date, then makes the English game folder of
# in_an_english_game_folder.
in_an_english_game_folder_with_the_failing_allocator() {
    with_the_failing_allocator
    in_an_english_game_folder
}

# Ends the script unless the failing allocator is built and no older than its source.
with_the_failing_allocator() {
    if [ ! -f "$allocator" ]; then
        fail "no failing allocator at $allocator; build it first (./scripts/test builds it)"
        finish
    fi
    allocator="$(realpath "$allocator")"
    if [ "$source_dir/tests/support/failingAllocator.cpp" -nt "$allocator" ]; then
        fail "$allocator is older than its source; build it again first"
        finish
    fi
}

# play_in <folder> <input file> <standard error file> [NAME=value ...]: the game started in
# <folder>, headless and seeded, under the failing allocator with those settings, reading its
# lines from the input file (a regular file: a copy of the game reads it too). Its screen at
# every prompt goes to screens.txt in <folder>, its exit status to $status. No core is dumped.
# Every function the game calls is bound as it starts (LD_BIND_NOW): a copy would otherwise look
# up again each one it is the first to call and write it into its own copy of the tables, and
# a copy's time is mostly its page faults.
play_in() {
    local folder=$1 input=$2 err=$3
    shift 3
    status=0
    # The shell's own word on a game ended by a signal is left out: the status tells it.
    { (cd "$folder" && ulimit -c 0 &&
        exec timeout -k 10 900 env CELLTERM_HEADLESS=1 CELLTERM_DUMP=screens.txt \
            MAREVANTA_SEED=20261214 LD_BIND_NOW=1 LD_PRELOAD="$allocator" "$@" "$game" \
            <"$input" >/dev/null 2>"$err") || status=$?; } 2>/dev/null
}

# calls_at <log> <event> [path] [which]: the calls made before the <which>th (1: the first;
# "last": the last) event of the allocations log with that name and last field (the path opened,
# the new name); nothing when there is none.
calls_at() {
    awk -F'\t' -v event="$2" -v path="${3-}" -v which="${4:-1}" '
        $2 == event && (path == "" || $NF == path) {
            seen++
            if (which == "last") found = $1
            else if (seen == which) { print $1; exit }
        }
        END { if (which == "last" && found != "") print found }' "$1"
}

# count_the_calls <template folder> <input file> <name>: a counting run of the game from a copy
# of the template, nothing refused. Its log is $work/<name>.log; $counted_status and
# $counted_calls (the calls made by its exit) are what every run that tries calls must match.
count_the_calls() {
    rm -rf "$work/$3.count"
    mkdir -p "$work/$3.count"
    cp -a "$1" "$work/$3.count/game"
    rm -f "$work/$3.log"
    play_in "$work/$3.count/game" "$2" "$work/$3.count/stderr" ALLOCATIONS_LOG="$work/$3.log"
    counted_status=$status
    counted_calls="$(calls_at "$work/$3.log" exit)"
    if [ -z "$counted_calls" ]; then
        fail "$3: the counting run logged no end (status $status): $(head -c 300 "$work/$3.count/stderr")"
        finish
    fi
}

# save_spans <log>: the calls of a counting run's log inside each save's own work, in the arrays
# span_kind, span_first and span_last (0: the first span): a write ("write") from the call after
# the new-handler set as its writing begins to the rename of its temporary file into $SAVE_PATH,
# a read ("read") from the call after the new-handler set as its reading begins to the freeing
# of the block the save's bytes were read into. The game sets the new-handler (with its reserve)
# as each save's reading and writing begins, and read_file takes the file's size in one block
# as it opens it: the failing allocator logs both. Each start is found walking back from the
# end over the save's own events (the new-handlers it sets, the opens of its folder and file);
# a save whose start cannot be found so ends the script.
save_spans() {
    local kind first last
    span_kind=()
    span_first=()
    span_last=()
    while IFS=$'\t' read -r kind first last; do
        if [ "$kind" = none ]; then
            fail "the save ended after call $last has no new-handler set as it began"
            finish
        fi
        span_kind+=("$kind")
        span_first+=("$first")
        span_last+=("$last")
    done < <(awk -F'\t' -v save="$SAVE_PATH" -v folder="${SAVE_PATH%/*}" '
        { calls[NR] = $1; event[NR] = $2; path[NR] = $NF }
        ($2 == "rename" && $NF == save && $3 ~ /\.tmp-/) || ($2 == "freed" && $NF == save) {
            first = ""
            for (i = NR - 1; i >= 1; i--) {
                if (event[i] == "new-handler") first = calls[i]
                else if (event[i] != "open" || (path[i] != folder && path[i] != save)) break
            }
            if (first == "") printf "none\t\t%s\n", $1
            else printf "%s\t%s\t%s\n", ($2 == "rename" ? "write" : "read"), first + 1, $1
        }' "$1")
}

# span_of <call>: in $span, the index of the save's work (save_spans) that call is in; empty
# when it is in none.
span_of() {
    local i
    span=""
    for i in "${!span_kind[@]}"; do
        if [ "$1" -ge "${span_first[i]}" ] && [ "$1" -le "${span_last[i]}" ]; then
            span=$i
            return
        fi
    done
}

# spread <first> <last> <points>: about that many calls spread evenly from first to last, one a
# line, both ends included; none when last is before first.
spread() {
    [ "$1" -le "$2" ] || return 0
    awk -v first="$1" -v last="$2" -v points="$3" 'BEGIN {
        step = int((last - first) / (points - 1)); if (step < 1) step = 1
        for (n = first; n < last; n += step) print n
        print last }'
}

# How many games a script runs at once: the job slots CTest gives the test (its PROCESSORS,
# passed as MAREVANTA_TEST_JOBS), never more than the cores this process may use (CTest gives a
# test no more slots than its -j, and scripts/test runs it with -j as many as those cores); run
# by hand, those cores.
test_jobs() {
    local jobs="${MAREVANTA_TEST_JOBS:-}" cores
    cores="$(nproc)"
    [[ $jobs =~ ^[1-9][0-9]*$ ]] && [ "$jobs" -le "$cores" ] || jobs="$cores"
    echo "$jobs"
}

# side_by_side <function> <lines file> <results file>: `<function> <line>` for each line of the
# file, as many at once as test_jobs gives; what each prints goes to the results file, in the
# order of the lines.
side_by_side() {
    local function=$1 lines=$2 results=$3 jobs running=0 launched=0 line
    local outputs="$work/side_by_side"
    jobs="$(test_jobs)"
    rm -rf "$outputs"
    mkdir -p "$outputs"
    while IFS= read -r line; do
        if [ "$running" -ge "$jobs" ]; then
            wait -n
            running=$((running - 1))
        fi
        launched=$((launched + 1))
        # A check that breaks off is a fault, never a pass: in a shell of its own, so that a
        # shell error that ends it (an unset variable) is told too.
        { ("$function" "$line") || printf '%s\tFAULT\tits check broke off (status %s)\n' "$line" "$?"; } \
            >"$outputs/$(printf '%08d' "$launched")" &
        running=$((running + 1))
    done <"$lines"
    wait
    : >"$results"
    for line in "$outputs"/*; do
        [ -f "$line" ] && cat "$line" >>"$results"
    done
    rm -rf "$outputs"
}

# sweep_in_copies <template folder> <input file> <calls file> <check> <results file>: tries
# each call of the file (one a line, increasing) in a copy of the game of its own: runs side by
# side, each starting from a copy of the template and trying a chunk of the calls. Each copy is
# checked by `<check> <copy folder> <call>`, which prints "<call>\t<outcome>" or
# "<call>\tFAULT\t<what>", and then removed; every line goes to the results file. A run must go
# as the counting run went (count_the_calls). The runs get the failing allocator's settings in
# the array $sweep_settings besides; with $sweep_digests set, the checks have the digests of
# the saves the copies left (save_digests).
sweep_in_copies() {
    local count per jobs chunks="$work/chunks"
    sweep_template=$1
    sweep_input=$2
    sweep_check=$4
    count="$(wc -l <"$3")"
    # A chunk a job: each chunk is one whole game besides its copies, and forking a large game
    # costs more than the copies it saves.
    jobs="$(test_jobs)"
    per=$(((count + jobs - 1) / jobs))
    [ "$per" -le 400 ] || per=400
    rm -rf "$chunks"
    mkdir -p "$chunks"
    split -l "$per" -d -a 5 "$3" "$chunks/calls."
    printf '%s\n' "$chunks"/calls.* >"$chunks/lists"
    side_by_side try_chunk "$chunks/lists" "$5"
    rm -rf "$chunks"
    every_one_told "$3" "$5"
}

# every_one_told <tried file> <results file>: a line in the results for each one tried (the
# first field), or a fault for it.
every_one_told() {
    # Told by file name: with no results at all, NR == FNR would hold in the tried file too.
    awk -F'\t' 'FILENAME == ARGV[1] { told[$1] = 1; next }
        !($1 in told) { printf "%s\tFAULT\tno outcome: its run broke off\n", $1 }' "$2" "$1" >>"$2"
}

# One run of sweep_in_copies: the calls in the file <list>.
try_chunk() {
    local list=$1 run="$1.run" calls first last ended n
    mkdir -p "$run"
    cp -a "$sweep_template" "$run/game"
    calls="$(paste -sd, "$list")"
    first="$(head -n 1 "$list")"
    last="$(tail -n 1 "$list")"
    play_in "$run/game" "$sweep_input" "$run/stderr" ${sweep_settings[@]+"${sweep_settings[@]}"} \
        ALLOCATIONS_LOG="$run/log" MEMORY_RUNS_OUT_AT="$calls" MEMORY_RUNS_OUT_COPIES="$run/copies"
    ended="$(calls_at "$run/log" exit)"
    if [ "$status" != "$counted_status" ] || [ "$ended" != "$counted_calls" ]; then
        printf '%s\tFAULT\tthe run trying calls %s to %s went otherwise than the counting run: status %s after %s calls, not %s after %s: %s\n' \
            "$first" "$first" "$last" "$status" "${ended:-no end}" "$counted_status" \
            "$counted_calls" "$(head -c 200 "$run/stderr" | tr '\n' ' ')"
    fi
    [ -z "${sweep_digests-}" ] || save_digests "$run/copies"
    while read -r n; do
        if [ -d "$run/copies/$n" ]; then
            "$sweep_check" "$run/copies/$n" "$n"
        else
            printf '%s\tFAULT\tno copy ran out at this call\n' "$n"
        fi
    done <"$list"
    rm -rf "$run"
}

# save_digests <copies folder>: in the array c_digests, by call, the SHA-256 digest of the save
# each copy in the folder left at its name, all taken by one process: a comparison a copy
# would start a process a copy, and a copy's own run takes little more.
save_digests() {
    local digest path n
    declare -gA c_digests=()
    while read -r digest path; do
        n=${path#"$1"/}
        c_digests[${n%%/*}]=$digest
    done < <(find "$1" -mindepth 5 -maxdepth 5 -path "*/game/$SAVE_PATH" -type f -print0 |
        xargs -0 -r sha256sum)
}

# copy_facts <copy folder>: what a copy left, read without starting a process: $c_status (its
# exit status, as a shell gives it), $c_err (its standard error, lines joined with " | "),
# $c_err_lines, $c_save (the save's path in the copy, when there is one), $c_damaged and
# $c_temporaries (arrays: the saves set aside, the temporary files of a save left behind),
# $c_screens (its screen dump) and $c_faults, empty, for the checks to fill.
copy_facts() {
    local copy=$1 line folder="$1/game/gameData/save"
    c_status=none
    [ -f "$copy/status" ] && read -r c_status <"$copy/status"
    c_err=""
    c_err_lines=0
    if [ -f "$copy/stderr" ]; then
        while IFS= read -r line || [ -n "$line" ]; do
            c_err+="${c_err:+ | }$line"
            c_err_lines=$((c_err_lines + 1))
        done <"$copy/stderr"
    fi
    c_save=""
    [ -e "$folder/savefile1.dat" ] && c_save="$folder/savefile1.dat"
    c_damaged=()
    c_temporaries=()
    for line in "$folder"/savefile1.dat.damaged* "$folder"/savefile1.dat.tmp-*; do
        case "$line" in
            *"*") ;;  # a pattern that matched nothing
            *.damaged*) c_damaged+=("$line") ;;
            *) c_temporaries+=("$line") ;;
        esac
    done
    c_screens="$copy/game/screens.txt"
    c_faults=""
}

# Notes a fault of the copy under check.
copy_fault() { c_faults+="${c_faults:+; }$*"; }

# copy_result <call> <outcome>: the line a check prints for its copy: its faults, if any, or
# how it ended.
copy_result() {
    if [ -n "$c_faults" ]; then
        printf '%s\tFAULT\t%s\n' "$1" "$c_faults"
    else
        printf '%s\t%s\n' "$1" "$2"
    fi
}

# The checks every copy gets: an end by a status below 128; no temporary file of a save left;
# memory running out told by the one-line notice, naming the save set aside when there is one.
common_copy_checks() {
    if [ "$c_status" = none ]; then
        copy_fault "it left no status"
    elif [ "$c_status" -ge 128 ]; then
        copy_fault "ended with status $c_status (${c_err:0:160})"
    fi
    [ "${#c_temporaries[@]}" -eq 0 ] || copy_fault "a save's temporary file was left: ${c_temporaries[*]##*/}"
    if [ "$c_status" = "$OUT_OF_MEMORY" ]; then
        if [ "$c_err_lines" -ne 1 ] || [[ $c_err != "$RAN_OUT_NOTICE"* ]]; then
            copy_fault "status $OUT_OF_MEMORY without the one-line notice: ${c_err:0:200}"
        elif [ "${#c_damaged[@]}" -gt 0 ] && [[ $c_err != *"$SAVE_PATH.damaged"* ]]; then
            copy_fault "the notice does not say where the save was set aside: $c_err"
        fi
    fi
}

# check_copy <copy folder> [save as it was]: what a copy left (copy_facts), put through the
# checks every copy gets, its words checked against its save folder and, given the save as it
# was, the save checked whole at its name or set aside.
check_copy() {
    copy_facts "$1"
    common_copy_checks
    told_truly
    [ $# -lt 2 ] || kept_whole "$2"
}

# kept_whole <save as it was>: the save is that file, byte for byte, at its name or set aside (one
# file set aside, where the save at its name may be a new game's); $c_kept says which.
kept_whole() {
    if [ "${#c_damaged[@]}" -gt 0 ]; then
        c_kept="set aside"
        if [ "${#c_damaged[@]}" -ne 1 ] || ! cmp -s "${c_damaged[0]}" "$1"; then
            copy_fault "the save was not set aside whole: ${c_damaged[*]##*/}"
        fi
    else
        c_kept="kept at its name"
        if [ -z "$c_save" ] || ! cmp -s "$c_save" "$1"; then
            copy_fault "the save is neither at its name nor set aside whole"
        fi
    fi
}

# Where a continued save was set aside and a new game came to its first prompt (after told_truly),
# that prompt says the save could not be read (or, given "or damaged", that it was damaged) and
# where it was set aside.
told_set_aside_at_start() {
    local unread="The saved game could not be read. It has been set aside untouched as $SAVE_PATH.damaged and a new game has begun."
    local damaged="The saved game is damaged and could not be continued. It has been set aside as $SAVE_PATH.damaged and a new game has begun."
    [ "${#c_damaged[@]}" -gt 0 ] && [ "$prompts" -ge 2 ] || return 0
    [[ ${screen_text[2]} == *"$unread"* ]] && return 0
    [ "${1-}" = "or damaged" ] && [[ ${screen_text[2]} == *"$damaged"* ]] && return 0
    copy_fault "the first prompt does not say the save could not be used and was set aside: ${screen_text[2]:0:300}"
}

# told_a_continued_read <call> [or damaged]: for a copy that continued a save ("1" at the start
# menu), after check_copy: memory running out inside the save's reading (its span 0) sets the
# save aside, the new game's first prompt says so and where (told_set_aside_at_start, given
# "or damaged" where a refusal may be told as damage), and the closed window's save is told
# (told_window_save); memory running out once it was read ends the game with status 71, the
# save at its name.
told_a_continued_read() {
    span_of "$1"
    if [ "$span" = 0 ]; then
        told_set_aside_at_start "${2-}"
        [ "$c_kept" = "set aside" ] && [ "$prompts" -ge 2 ] ||
            copy_fault "memory ran out reading the save, and the save was $c_kept, the game ended (status $c_status) after $prompts prompts: ${c_err:0:200}"
        told_window_save
    else
        [ "$c_status" = "$OUT_OF_MEMORY" ] && [ "$c_kept" = "kept at its name" ] ||
            copy_fault "memory ran out once the save was read, and the save was $c_kept with status $c_status, not kept at its name with status $OUT_OF_MEMORY"
    fi
}

# A game that came to a prompt and then closed by the end of its input (the closed window's save,
# after told_truly): it saved and ended with status 0, or could not save and ended with status 2,
# standard error saying so.
told_window_save() {
    case "$c_status" in
        0) ;;
        "$NOT_SAVED")
            [[ $c_err == *"the game could not be saved in gameData/save"* ]] ||
                copy_fault "status $NOT_SAVED without saying the game could not be saved: ${c_err:0:200}"
            ;;
        *) copy_fault "the closed window's save ended with status $c_status, not 0 or $NOT_SAVED: ${c_err:0:200}" ;;
    esac
}

# read_screens <screens file>: $prompts, how many prompts the screen dump shows, and
# ${screen_text[p]} for each (1: the first): what the screen showed there from column 36 on,
# its rows joined by single spaces.
read_screens() {
    local row p
    prompts=0
    screen_text=()
    [ -f "$1" ] || return 0
    while IFS= read -r row; do
        if [[ $row == "--- read "* ]]; then
            prompts=$((prompts + 1))
            screen_text[prompts]=""
        elif [ "$prompts" -gt 0 ]; then
            screen_text[prompts]+=" ${row:35}"
        fi
    done <"$1"
    for ((p = 1; p <= prompts; p++)); do
        while [[ ${screen_text[p]} == *"  "* ]]; do screen_text[p]="${screen_text[p]//  / }"; done
    done
}

# text_at <screens file> <prompt>: in $text, what the screen showed at that prompt (as
# read_screens gives it); empty when it never came.
text_at() {
    read_screens "$1"
    text="${screen_text[$2]-}"
}

# The copy's words about its save, on screen (every prompt) and on standard error, in $c_said,
# checked against what its save folder holds: a save said to be kept, to stay or to be set
# aside is there; one said to be absent is not; a save set aside is said to be, and where.
told_truly() {
    local p
    read_screens "$c_screens"
    c_said="$c_err"
    for ((p = 1; p <= prompts; p++)); do c_said+=" ${screen_text[p]}"; done
    if [[ $c_said == *"There is no earlier save"* || $c_said == *"nothing is kept at $SAVE_PATH"* ]] &&
        [ -n "$c_save" ]; then
        copy_fault "says no save is kept, yet $SAVE_PATH is there"
    fi
    if [[ $c_said == *"The last good save, $SAVE_PATH, is kept as it was"* || \
        $c_said == *"it stays at $SAVE_PATH"* ]] && [ -z "$c_save" ]; then
        copy_fault "says the save is kept at $SAVE_PATH, yet it is not there"
    fi
    if [[ $c_said == *"set aside"*"as $SAVE_PATH.damaged"* ]] && [ "${#c_damaged[@]}" -eq 0 ]; then
        copy_fault "says the save was set aside, yet nothing was"
    fi
    if [ "${#c_damaged[@]}" -gt 0 ] && [[ $c_said != *"$SAVE_PATH.damaged"* ]]; then
        copy_fault "set the save aside without saying where"
    fi
}

# loads_again <game folder> [save seen to load]: the game started there with nothing refused
# offers to continue the save in it (its start menu), continues it ("1") and says it loaded.
# The folder's save is written again as it ends. Given a save a game was seen to continue from
# a folder set up as $work/game is (a counting run's), a folder holding only that save, byte for
# byte, and the language file as it was set up starts as that game did, seeded alike: it is
# known to load, and no game is started for it.
loads_again() {
    if [ $# -ge 2 ] && holds_only "$1" "$2"; then return 0; fi
    printf '1\n' >"$1/../continue.txt"
    rm -f "$1/screens.txt"
    play_in "$1" "$1/../continue.txt" "$1/../continue.err"
    read_screens "$1/screens.txt"
    [ "$status" -eq 0 ] && [[ ${screen_text[1]-} == *"1) Load saved game"* ]] &&
        [[ ${screen_text[2]-} == *"$LOADED_LINE"* ]]
}

# holds_only <game folder> <save>: its save folder holds nothing but that save, byte for byte,
# and the language file as $work/game's holds it.
holds_only() {
    local folder="$1/gameData/save" entry language set_up
    for entry in "$folder"/* "$folder"/.[!.]* "$folder"/..?*; do
        case "${entry##*/}" in
            config.ini | savefile1.dat) ;;
            '*' | '.[!.]*' | '..?*') [ -e "$entry" ] && return 1 ;;  # a pattern that matched nothing
            *) return 1 ;;
        esac
    done
    [ -f "$folder/config.ini" ] && [ -f "$folder/savefile1.dat" ] || return 1
    IFS= read -r -d '' language <"$folder/config.ini"
    IFS= read -r -d '' set_up <"$work/game/gameData/save/config.ini"
    [ "$language" = "$set_up" ] && cmp -s "$folder/savefile1.dat" "$2"
}

# outcomes <results file> <what was swept> [what the first column is]: says how many runs ended
# each way; fails each fault (the first 10 in full, and how many of each kind).
outcomes() {
    local summary
    summary="$(awk -F'\t' '$2 != "FAULT" { seen[$2]++ } $2 == "FAULT" { faults++ }
        END { for (o in seen) printf "%s%d %s", (n++ ? ", " : ""), seen[o], o
              if (faults) printf "%s%d faults", (n ? ", " : ""), faults }' "$1")"
    echo "$name: $2: $(wc -l <"$1") runs: $summary"
    awk -F'\t' '$2 == "FAULT" && shown++ < 10 { printf "%s: %s %s: %s\n", name, where, $1, $3 }' \
        name="$name" where="${3:-memory ran out at call}" "$1" >&2
    local kind
    while IFS= read -r kind; do
        [ -n "$kind" ] && fail "$kind"
    done < <(awk -F'\t' '$2 == "FAULT" {
            what = $3; sub(/ \(.*/, "", what); sub(/:.*/, "", what); kinds[what]++ }
        END { for (k in kinds) printf "%d runs: %s\n", kinds[k], k }' "$1")
}
