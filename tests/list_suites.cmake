# Writes the CTest tests of the gtest program, run after each build of it:
#   cmake -D TEST_PROGRAM=... -D SUITES_FILE=... -D WORKING_DIRECTORY=... -P list_suites.cmake
#
# A suite is one CTest test, its cases run together in one process: starting the sanitized
# program takes about a third of a second, more than most cases take. A suite whose name ends
# in "Slow" (soaks, sweeps, fuzzing) is labelled "slow" instead, and each of its cases is a
# test of its own, so that the long ones run side by side. A suite whose name ends in "Window"
# opens the real window on an X server it starts: labelled "slow" and "window", as the other
# window tests, and run alone.
#
# With -D ONLY_FILTER=<filter>, writes one test of that filter alone, registered as every test
# is: tests/layout/empty_filter.sh runs it to show that a filter selecting no case fails.

set(environment "SDL_VIDEODRIVER=offscreen")
set(script "# Written by tests/list_suites.cmake after each build of the tests.\n")

# One CTest test running the cases its filter selects. A filter that selects no case would
# pass while testing nothing: gtest then says "Running 0 tests", which fails the test.
function(add_gtest name filter properties)
  string(APPEND script
    "add_test([=[${name}]=] [=[${TEST_PROGRAM}]=] [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]"
    " ENVIRONMENT [=[${environment}]=] FAIL_REGULAR_EXPRESSION [=[Running 0 tests]=] ${properties})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

if(DEFINED ONLY_FILTER)
  add_gtest("only" "${ONLY_FILTER}" "TIMEOUT 120")
  file(WRITE "${SUITES_FILE}" "${script}")
  return()
endif()

execute_process(
  COMMAND "${TEST_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    # A suite: "SaveAndLoad." or "StartUp/Confirmation." (parameterised).
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "Window$")
      add_gtest("${suite}" "${suite}.*" "TIMEOUT 300 RUN_SERIAL TRUE LABELS [=[slow;window]=]")
    elseif(NOT suite MATCHES "Slow$")
      add_gtest("${suite}" "${suite}.*" "TIMEOUT 300")
    endif()
  elseif(suite MATCHES "Slow$" AND line MATCHES "^  ([^ ]+)")
    # A case of a slow suite: "  ASaveCutShortAtAThousandLengths". The case's name is read
    # from the match made last: a MATCHES after it would overwrite CMAKE_MATCH_1.
    add_gtest("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" "TIMEOUT 1200 LABELS slow")
  endif()
endforeach()

file(WRITE "${SUITES_FILE}" "${script}")
