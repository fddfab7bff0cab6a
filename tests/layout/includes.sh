#!/usr/bin/env bash
# Checks the rule of which module may include which (see "Code map" in the README).
# Usage: includes.sh <source folder>
#
# The game's modules stand in layers; a file includes only files of its own layer or
# below. The rules (combat, creatureActions, actions, inputParser, specialScreens,
# turnSystem) call one another from their .cpp files only: their headers include
# nothing of their own layer. The cell terminal includes nothing of the game, and only
# its SDL files include SDL.
set -uo pipefail
src="$(realpath "$1")/src"
failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

# The layer of a file, by its path under src/ (without the extension).
layer_of() {
    case "$1" in
        platform | textUtils) echo 0 ;;
        classes | saveLimits) echo 1 ;;
        userInterface/terminalManager | gameState) echo 2 ;;
        entityChecks) echo 3 ;;
        entityData/*) echo 4 ;;
        mapData/*) echo 5 ;;
        mapUtilities/*) echo 6 ;;
        userInterface/localization*) echo 7 ;;
        userInterface/statUI | dialogue) echo 8 ;;
        saveSystem*) echo 9 ;;
        combat | creatureActions | userInterface/actions | userInterface/inputParser | \
            userInterface/specialScreens | turnSystem) echo 10 ;;
        game) echo 11 ;;
        main) echo 12 ;;
        *) echo "" ;;
    esac
}

checked=0
while IFS= read -r file; do
    rel="${file#"$src"/}"
    module="${rel%.*}"
    includes=$(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    if [[ "$rel" == cellterm/* ]]; then
        for inc in $includes; do
            [[ "$inc" == cellterm/* ]] || fail "$rel includes $inc: the cell terminal knows nothing of the game"
        done
        if [[ "$rel" != cellterm/sdl_* ]] && grep -q '^#include <SDL' "$file"; then
            fail "$rel includes SDL: only the SDL backend's files do"
        fi
        checked=$((checked + 1))
        continue
    fi
    grep -q '^#include <SDL' "$file" && fail "$rel includes SDL: only the cell terminal's SDL backend does"
    mine=$(layer_of "$module")
    if [ -z "$mine" ]; then
        fail "$rel has no layer: give it one in tests/layout/includes.sh and the README's code map"
        continue
    fi
    for inc in $includes; do
        [[ "$inc" == cellterm/* ]] && continue
        theirs=$(layer_of "${inc%.*}")
        if [ -z "$theirs" ]; then
            fail "$rel includes $inc, which has no layer"
        elif [ "$theirs" -gt "$mine" ]; then
            fail "$rel (layer $mine) includes $inc (layer $theirs), a layer above it"
        elif [ "$mine" -eq 10 ] && [ "$theirs" -eq 10 ] && [[ "$rel" == *.hpp ]]; then
            fail "$rel includes $inc: the rules' headers include nothing of the rules"
        fi
    done
    checked=$((checked + 1))
done < <(find "$src" -name '*.cpp' -o -name '*.hpp' | sort)

[ "$checked" -gt 0 ] || fail "no source files found under $src"
[ "$failures" -eq 0 ] || exit 1
echo "the includes of $checked files keep to their layers"
