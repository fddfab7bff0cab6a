#!/usr/bin/env bash
# Starting the game binary where its data is not: it says what is missing and how to
# start it, and stops with status 1. Usage: started_elsewhere.sh <marevanta binary>
set -euo pipefail
game="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A folder without gameData/: the message points to the folder that holds it.
mkdir "$work/elsewhere"
status=0
(cd "$work/elsewhere" && CELLTERM_HEADLESS=1 "$game" </dev/null 2>"$work/err.txt") || status=$?
[ "$status" -eq 1 ] || { echo "status $status, not 1" >&2; exit 1; }
grep -q 'gameData/' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
grep -q 'scripts/play' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
[ ! -e "$work/elsewhere/gameData" ] || { echo "it made gameData/ where it was started" >&2; exit 1; }

# A gameData/ without its font: the message names the font file.
mkdir -p "$work/nofont/gameData"
status=0
(cd "$work/nofont" && CELLTERM_HEADLESS=1 "$game" </dev/null 2>"$work/err.txt") || status=$?
[ "$status" -eq 1 ] || { echo "status $status, not 1" >&2; exit 1; }
grep -q 'marevanta_mono.ttf' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }

# A folder where the font file should be: the message gives the file and the system's reason,
# in the words the system gives any program that tries to read it.
mkdir -p "$work/fontfolder/gameData/fonts/marevanta_mono.ttf"
reason="$(cd "$work/fontfolder" && LC_ALL=C cat gameData/fonts/marevanta_mono.ttf 2>&1 >/dev/null)" || true
reason="${reason##*: }"
[ -n "$reason" ] || { echo "no reason to be had for reading a folder" >&2; exit 1; }
status=0
(cd "$work/fontfolder" && CELLTERM_HEADLESS=1 "$game" </dev/null 2>"$work/err.txt") || status=$?
[ "$status" -eq 1 ] || { echo "status $status, not 1" >&2; exit 1; }
said="Marevanta cannot start: cannot read the font file ./gameData/fonts/marevanta_mono.ttf: $reason"
[ "$(cat "$work/err.txt")" = "$said" ] || {
    echo "said:" >&2
    cat "$work/err.txt" >&2
    echo "and not: $said" >&2
    exit 1
}
echo "started elsewhere: all checks passed"
