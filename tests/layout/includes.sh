#!/usr/bin/env bash
# Checks the rule of which module may include which (see "Code map" in the README).
# Usage: includes.sh <source folder>
#
# The game's modules stand in layers; a file includes only files of its own layer or
# below. The rules (combat, creatureActions, actions, inputParser, specialScreens,
# turnSystem) call one another from their .cpp files only: their headers include
# nothing of their own layer. The cell terminal includes nothing of the game, and only
# its SDL files include SDL. No two modules include each other, through any number of
# others, but for the rules' cycles the README names (below).
#
# Every include is written `#include "path/under/src.hpp"` for a file of the game and
# `#include <name>` for a library: another spelling of the same directive (`# include`,
# two blanks, a game file in angle brackets) would slip past a reader, so it fails.
set -uo pipefail
src="$(realpath "$1")/src"
failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

# The layer of a file, by its path under src/ (without the extension), in REPLY; "" for
# none.
layer_of() {
    case "$1" in
        platform | textUtils) REPLY=0 ;;
        classes | saveLimits) REPLY=1 ;;
        userInterface/terminalManager | gameState) REPLY=2 ;;
        entityChecks) REPLY=3 ;;
        entityData/*) REPLY=4 ;;
        mapData/*) REPLY=5 ;;
        mapUtilities/*) REPLY=6 ;;
        userInterface/localization*) REPLY=7 ;;
        userInterface/statUI | dialogue) REPLY=8 ;;
        saveSystem* | saveFolder) REPLY=9 ;;
        combat | creatureActions | userInterface/actions | userInterface/inputParser | \
            userInterface/specialScreens | turnSystem) REPLY=10 ;;
        game) REPLY=11 ;;
        main) REPLY=12 ;;
        *) REPLY="" ;;
    esac
}

# The rules' includes of one another, as the README's layers paragraph names them. Cycles
# made of these alone are the rules calling one another where a rule needs it; any other
# cycle fails.
allowed_edges=(
    "userInterface/actions combat"                           # an attack strikes
    "creatureActions combat"                                 # a creature's attack strikes
    "combat userInterface/specialScreens"                    # a death runs the death screen
    "userInterface/actions userInterface/specialScreens"     # entering the Goddess's room runs its screen
    "userInterface/specialScreens userInterface/actions"     # a new game describes its first zone
    "userInterface/inputParser userInterface/actions"        # a command runs its action
    "turnSystem userInterface/inputParser"                   # the player's turn reads a command
    "turnSystem creatureActions"                             # a creature's turn attacks
)
is_allowed_edge() {
    local edge
    for edge in "${allowed_edges[@]}"; do
        [ "$edge" = "$1 $2" ] && return 0
    done
    return 1
}

# The module a file belongs to, by its path under src/ without the extension, in REPLY: a
# module is `x.hpp` + `x.cpp`. A file without that pair is part of the module whose name
# begins its own, in the same layer (`localizationComplaints.cpp` and `localizationFrame.hpp`
# are the module `localization`'s); any other file is a module of its own (`gameState.hpp`).
declare -A module_memo
module_of() {
    local stem="$1" prefix best="" layer
    if [ -n "${module_memo[$stem]:-}" ]; then
        REPLY="${module_memo[$stem]}"
        return
    fi
    if [ -f "$src/$stem.hpp" ] && [ -f "$src/$stem.cpp" ]; then
        best="$stem"
    else
        layer_of "$stem"
        layer="$REPLY"
        for prefix in "${paired[@]}"; do
            [[ "$stem" == "$prefix"[A-Z]* ]] || continue
            layer_of "$prefix"
            [ "$REPLY" = "$layer" ] || continue
            [ ${#prefix} -gt ${#best} ] && best="$prefix"
        done
    fi
    module_memo["$stem"]="${best:-$stem}"
    REPLY="${best:-$stem}"
}

mapfile -t files < <(find "$src" -name '*.cpp' -o -name '*.hpp' | sort)
paired=()
for file in "${files[@]}"; do
    stem="${file#"$src"/}"
    stem="${stem%.*}"
    [[ "$file" == *.cpp ]] && [ -f "$src/$stem.hpp" ] && paired+=("$stem")
done

declare -A edge_files  # "from to" -> the includes that make the edge
declare -A next        # module -> the modules it includes
declare -A modules
checked=0
for file in "${files[@]}"; do
    rel="${file#"$src"/}"
    stem="${rel%.*}"
    module_of "$stem"
    mine_module="$REPLY"
    modules["$mine_module"]=1

    # Every include directive, however spelled: `#`, blanks, `include`, blanks, the name.
    game_includes=()
    while IFS= read -r directive; do
        name=""
        [[ "$directive" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([<\"][^\">]*[\">]) ]] &&
            name="${BASH_REMATCH[1]}"
        path="${name:1:${#name}-2}"
        if [[ "$name" == \"*\" ]]; then
            [[ "$directive" =~ ^#include\ \"[^\"]+\" ]] ||
                fail "$rel: \"$directive\": write it #include \"$path\""
            game_includes+=("$path")
        elif [[ "$name" == \<*\> ]]; then
            [[ "$directive" =~ ^#include\ \<[^\>]+\> ]] ||
                fail "$rel: \"$directive\": write it #include <$path>"
            if [ -f "$src/$path" ]; then
                fail "$rel: \"$directive\" names a file of the game: write it #include \"$path\""
                game_includes+=("$path")
            elif [[ "$path" == SDL* ]]; then
                game_includes+=("<SDL>")
            fi
        else
            fail "$rel: \"$directive\": an include names a file in quotes or angle brackets"
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")

    if [[ "$rel" == cellterm/* ]]; then
        for inc in "${game_includes[@]}"; do
            if [ "$inc" = "<SDL>" ]; then
                [[ "$rel" == cellterm/sdl_* ]] || fail "$rel includes SDL: only the SDL backend's files do"
            elif [[ "$inc" != cellterm/* ]]; then
                fail "$rel includes $inc: the cell terminal knows nothing of the game"
            fi
        done
    else
        layer_of "$stem"
        mine="$REPLY"
        [ -n "$mine" ] || fail "$rel has no layer: give it one in tests/layout/includes.sh and the README's code map"
        for inc in "${game_includes[@]}"; do
            if [ "$inc" = "<SDL>" ]; then
                fail "$rel includes SDL: only the cell terminal's SDL backend does"
                continue
            fi
            [[ "$inc" == cellterm/* ]] && continue
            [ -n "$mine" ] || continue
            layer_of "${inc%.*}"
            theirs="$REPLY"
            if [ -z "$theirs" ]; then
                fail "$rel includes $inc, which has no layer"
            elif [ "$theirs" -gt "$mine" ]; then
                fail "$rel (layer $mine) includes $inc (layer $theirs), a layer above it"
            elif [ "$mine" -eq 10 ] && [ "$theirs" -eq 10 ] && [[ "$rel" == *.hpp ]]; then
                fail "$rel includes $inc: the rules' headers include nothing of the rules"
            fi
        done
    fi

    for inc in "${game_includes[@]}"; do
        [ "$inc" = "<SDL>" ] && continue
        [ -f "$src/$inc" ] || continue
        module_of "${inc%.*}"
        theirs_module="$REPLY"
        [ "$theirs_module" = "$mine_module" ] && continue
        key="$mine_module $theirs_module"
        [ -n "${edge_files[$key]:-}" ] || next["$mine_module"]+=" $theirs_module"
        edge_files["$key"]+="; $rel includes $inc"
    done
    checked=$((checked + 1))
done

# The modules each module reaches through its includes.
declare -A reach
for module in "${!modules[@]}"; do
    declare -A seen=()
    queue=(${next[$module]:-})
    while [ ${#queue[@]} -gt 0 ]; do
        current="${queue[0]}"
        queue=("${queue[@]:1}")
        [ -n "${seen[$current]:-}" ] && continue
        seen["$current"]=1
        queue+=(${next[$current]:-})
    done
    reach["$module"]=" ${!seen[*]} "
    unset seen
done

# Each group of modules that reach one another, once, with the includes between them that
# the README does not name.
declare -A reported
for module in $(printf '%s\n' "${!modules[@]}" | sort); do
    [ -n "${reported[$module]:-}" ] && continue
    [[ "${reach[$module]}" == *" $module "* ]] || continue
    group=()
    for other in ${reach[$module]}; do
        [[ "${reach[$other]}" == *" $module "* ]] && group+=("$other")
    done
    mapfile -t group < <(printf '%s\n' "${group[@]}" | sort)
    unnamed=""
    for from in "${group[@]}"; do
        reported["$from"]=1
        for to in "${group[@]}"; do
            [ -n "${edge_files[$from $to]:-}" ] || continue
            is_allowed_edge "$from" "$to" && continue
            unnamed+="${edge_files[$from $to]}"
        done
    done
    if [ -n "$unnamed" ]; then
        fail "a module cycle: ${group[*]} include one another (${unnamed#; })"
    fi
done

[ "$checked" -gt 0 ] || fail "no source files found under $src"
[ "$failures" -eq 0 ] || exit 1
echo "the includes of $checked files keep to their layers, with no module cycle but the rules'"
