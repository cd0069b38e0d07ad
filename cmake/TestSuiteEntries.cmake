# Run by ctest before it runs anything: gives each test suite of one GoogleTest program a
# ctest entry of its own, named after the suite, that runs the suite's tests in one process.
# The program's suites are listed again only when the program is newer than the list.
#
# Set by the file that includes this one (qv_add_test):
#   QV_TEST_PROGRAM  the program
#   QV_SUITE_LIST    the file that keeps the entries between runs
#   QV_SUITE_TIMEOUT seconds a suite may take

if(NOT EXISTS "${QV_TEST_PROGRAM}")
  # Not built yet (a build of other targets only): one entry that says so and fails.
  get_filename_component(program_name "${QV_TEST_PROGRAM}" NAME)
  add_test("${program_name}.NotBuilt" "${QV_TEST_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${QV_SUITE_LIST}" OR "${QV_TEST_PROGRAM}" IS_NEWER_THAN "${QV_SUITE_LIST}")
  execute_process(COMMAND "${QV_TEST_PROGRAM}" --gtest_list_tests
                  OUTPUT_VARIABLE listed ERROR_VARIABLE listed_errors RESULT_VARIABLE status
                  TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${QV_TEST_PROGRAM} did not list its tests (${status}):\n"
                        "${listed}${listed_errors}")
  endif()
  set(entries "")
  string(REPLACE "\n" ";" lines "${listed}")
  foreach(line IN LISTS lines)
    # A suite's line is its name and a dot, a typed suite's followed by its type; the lines
    # of its tests are indented.
    if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND entries
             "add_test([=[${suite}]=] [=[${QV_TEST_PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n"
             "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${QV_SUITE_TIMEOUT}"
             " ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
    endif()
  endforeach()
  file(WRITE "${QV_SUITE_LIST}" "${entries}")
endif()
include("${QV_SUITE_LIST}")
