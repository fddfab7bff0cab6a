# Writes the CTest tests of the gtest program, run after each build of it:
#   cmake -D TEST_PROGRAM=... -D SUITES_FILE=... -D WORKING_DIRECTORY=... -P list_suites.cmake
#
# A suite is one CTest test, its cases run together in one process: starting the sanitized
# program takes about a third of a second, more than most cases take. A suite whose name ends
# in "Slow" (soaks, sweeps, fuzzing) is labelled "slow" instead, and each of its cases is a
# test of its own, so that the long ones run side by side.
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

set(environment "SDL_VIDEODRIVER=offscreen")
set(script "# Written by tests/list_suites.cmake after each build of the tests.\n")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    # A suite: "SaveAndLoad." or "StartUp/Confirmation." (parameterised).
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "Slow$")
      string(APPEND script
        "add_test([=[${suite}]=] [=[${TEST_PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]"
        " ENVIRONMENT [=[${environment}]=] TIMEOUT 300)\n")
    endif()
  elseif(line MATCHES "^  ([^ ]+)" AND suite MATCHES "Slow$")
    # A case of a slow suite: "  ASaveCutShortAtAThousandLengths".
    set(name "${suite}.${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([=[${name}]=] [=[${TEST_PROGRAM}]=] [=[--gtest_filter=${name}]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]"
      " ENVIRONMENT [=[${environment}]=] TIMEOUT 1200 LABELS slow)\n")
  endif()
endforeach()
file(WRITE "${SUITES_FILE}" "${script}")
