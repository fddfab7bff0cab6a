#!/usr/bin/env bash
# A CTest test of the gtest program, registered as tests/list_suites.cmake registers every one,
# fails when its filter selects no case, and passes when it selects one that passes: a test
# registered with a wrong name cannot pass while running nothing.
# Usage: empty_filter.sh <gtest program> <source folder>
set -uo pipefail
program="$1"
source_dir="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# Registers one test of `filter` in its own folder and runs it there: CTest's status.
run_filtered() {
    local filter="$1" folder="$work/$2"
    mkdir -p "$folder"
    cmake -DTEST_PROGRAM="$program" -DSUITES_FILE="$folder/CTestTestfile.cmake" \
          -DWORKING_DIRECTORY="$source_dir" -DONLY_FILTER="$filter" \
          -P "$source_dir/tests/list_suites.cmake" || return 99
    (cd "$folder" && ctest --output-on-failure >"$folder/ctest.out" 2>&1)
}

run_filtered "NoSuchSuite.NoSuchCase" none
status=$?
if [ "$status" -eq 0 ]; then
    echo "a filter selecting no case passed:" >&2
    cat "$work/none/ctest.out" >&2
    failures=$((failures + 1))
elif ! grep -q "Running 0 tests" "$work/none/ctest.out"; then
    echo "a filter selecting no case failed, but not for running nothing:" >&2
    cat "$work/none/ctest.out" >&2
    failures=$((failures + 1))
fi

# The first case the program lists, which passes: the same registration runs it.
one_case="$("$program" --gtest_list_tests |
            awk '/^[^ ].*\.$/ && !/^Running/ { suite = $1; next }
                 /^  / && suite != "" { print suite $1; exit }')"
if [ -z "$one_case" ]; then
    echo "$program lists no case" >&2
    failures=$((failures + 1))
elif ! run_filtered "$one_case" one; then
    echo "the filter $one_case, which selects one case, failed:" >&2
    cat "$work/one/ctest.out" >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "a filter selecting no case fails; one selecting $one_case passes"
