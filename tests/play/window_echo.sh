#!/usr/bin/env bash
# Runs the game binary headless, as a player would type at it, and reads the
# screen it showed at each prompt. Usage: window_echo.sh <marevanta binary> <source folder>
set -euo pipefail
game="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Typed lines come back in the text area exactly as typed, markup and all; Escape ends the
# game with status 0.
cd "$source_dir"
printf '%s\n' 'coger palo' 'ñandú [color=red] {} 100%' '<<ESC>>' |
    CELLTERM_HEADLESS=1 CELLTERM_DUMP="$work/screen.txt" "$game"
grep -q -- '--- read 3 at (35,4) max 100 ---' "$work/screen.txt"
grep -q 'coger palo' "$work/screen.txt"
grep -qF 'ñandú [color=red] {} 100%' "$work/screen.txt"

# Closing the window at the prompt ends the game just the same.
printf '%s\n' 'hola' '<<CLOSE>>' | CELLTERM_HEADLESS=1 "$game"

# Without its font the game says so and stops with status 1.
cd "$work"
status=0
CELLTERM_HEADLESS=1 "$game" </dev/null 2>"$work/err.txt" || status=$?
[ "$status" -eq 1 ]
grep -q 'marevanta_mono.ttf' "$work/err.txt"
echo "window echo: all checks passed"
