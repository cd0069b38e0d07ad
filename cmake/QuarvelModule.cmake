# Helpers shared by every module, test and benchmark of the project.

# The source root: the one include directory, from which every include names its file.
get_filename_component(QV_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

find_package(PkgConfig REQUIRED)

# Debug information names the sources from the source root: ccache then shares a build with
# debug information between clones in different folders (the fuzz build's too).
add_compile_options(-fdebug-prefix-map=${QV_SOURCE_ROOT}=.)

# Unless another launcher was chosen, the compilers run with their heaps on huge pages and
# through a compiler cache, each when it is there.
include(CompilerHugePages)
find_program(QV_CCACHE ccache)
set(QV_COMPILER_LAUNCHER "")
if(QV_COMPILER_HUGEPAGES_LIBRARY)
  find_program(QV_ENV env REQUIRED)
  list(APPEND QV_COMPILER_LAUNCHER ${QV_ENV} LD_PRELOAD=${QV_COMPILER_HUGEPAGES_LIBRARY})
endif()
if(QV_CCACHE)
  list(APPEND QV_COMPILER_LAUNCHER ${QV_CCACHE})
endif()
foreach(lang C CXX)
  if(QV_COMPILER_LAUNCHER AND NOT CMAKE_${lang}_COMPILER_LAUNCHER)
    set(CMAKE_${lang}_COMPILER_LAUNCHER ${QV_COMPILER_LAUNCHER})
  endif()
endforeach()

# lld links the large test programs of the sanitizer build in about a third of the time
# the default linker takes; QV_LINKER_LLD=OFF, or a system without it, keeps the default.
option(QV_LINKER_LLD "Link with lld when the compiler can use it" ON)
if(QV_LINKER_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QV_HAVE_LLD)
  if(QV_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# A unity build (CMAKE_UNITY_BUILD, as test.sh builds the release) compiles the sources of a
# target in batches, each batch as one file. The sources listed in unity-separate.txt give
# file-local names (unnamed namespaces, static helpers, using-directives) that a neighbour
# in the batch gives too, so they are compiled on their own.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-separate.txt QV_UNITY_SEPARATE REGEX "^[^#]")

function(qv_unity_separate)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH path ${QV_SOURCE_ROOT} ${path})
    if(path IN_LIST QV_UNITY_SEPARATE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Flags for the project's own code: warnings (errors with QV_WERROR), sanitizers when asked.
function(qv_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${QV_WERROR}>:-Werror>
                                           -Wno-unused-parameter)
  # g++ 12 at -O3 reports overlapping copies inside std::string that cannot happen
  # (its bug 105329); the warning stays on at every other optimisation level.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  if(QV_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                             -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  else()
    # The crash report walks the stack through frame pointers.
    target_compile_options(${target} PRIVATE -fno-omit-frame-pointer)
  endif()
endfunction()

# qv_add_module(<name> SOURCES ... [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# One static library per module.
function(qv_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  qv_unity_separate(${ARG_SOURCES})
  qv_target_flags(${name})
  # Every include is written from the source root; generated files live in the build
  # folder.
  target_include_directories(${name} PUBLIC ${QV_SOURCE_ROOT} ${CMAKE_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
endfunction()

# qv_add_class_library(<name> SOURCES ... EXPORTS <version script> LINK ...)
# A shared library that the program loads at run time from its Bin folder. Only the names of
# its version script are exported, and the linker refuses it when anything stays undefined
# beyond the libraries it names.
function(qv_add_class_library name)
  cmake_parse_arguments(ARG "" "EXPORTS" "SOURCES;LINK" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  qv_unity_separate(${ARG_SOURCES})
  qv_target_flags(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${ARG_EXPORTS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--as-needed
                      -Wl,--version-script=${ARG_EXPORTS})
endfunction()

# Seconds one test suite may take: its tests run one after another in one process.
set(QV_SUITE_TIMEOUT 900)

# qv_add_test(<name> SOURCES ... LINK ...)
# One GoogleTest executable; each test suite becomes one ctest entry, named after the suite
# (cmake/TestSuiteEntries.cmake), so that suites run in parallel while the tests of a suite
# share one process: the sanitizers' runtime, Qt and the fonts start once per suite instead
# of once per test, which was most of the cost of a short test. Tests must therefore never
# share files (each uses its own temporary folder) and leave the process as they found it.
# The sanitizers' options are built into each test executable (tests/support).
function(qv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/sanitizer_options.cpp)
  qv_unity_separate(${ARG_SOURCES})
  qv_target_flags(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    QV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QV_STAGE_DIR="${QV_STAGE_DIR}"
    QV_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  set(entries ${CMAKE_CURRENT_BINARY_DIR}/${name}_suite_entries.cmake)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake CONTENT
"set(QV_TEST_PROGRAM [=[$<TARGET_FILE:${name}>]=])
set(QV_SUITE_LIST [=[${entries}]=])
set(QV_SUITE_TIMEOUT ${QV_SUITE_TIMEOUT})
include([=[${QV_SOURCE_ROOT}/cmake/TestSuiteEntries.cmake]=])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
endfunction()

# qv_add_bench(<name> SOURCES ... LINK ...)
# One Google Benchmark program. Where the tests are built, it is also a test (Bench.<name>)
# that runs each of its benchmarks once at its smallest size (QV_BENCH_CHECK, see
# bench/support/checkrun.h), so that a benchmark that crashes or fails fails the tests. A
# benchmark fails by SkipWithError, which the library reports as "ERROR OCCURRED" and yet
# ends with 0: the report decides.
function(qv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qv_target_flags(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} benchmark::benchmark benchmark::benchmark_main)
  if(QV_BUILD_TESTS)
    if(QV_SANITIZE)
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/sanitizer_options.cpp)
      target_compile_definitions(${name} PRIVATE
        QV_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/lsan.supp")
    endif()
    add_test(NAME Bench.${name} COMMAND ${name} --benchmark_min_time=0)
    set_tests_properties(Bench.${name} PROPERTIES
      TIMEOUT 300
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_BENCH_CHECK=1")
  endif()
endfunction()

# Links each folder of data/ into the stage folder, so the program and the tests
# find the shipped files beside the executable without a copy step.
function(qv_stage_data_folders)
  file(MAKE_DIRECTORY ${QV_STAGE_DIR}/Bin)
  foreach(folder Library Examples Sounds Tutorials)
    if(NOT EXISTS ${QV_STAGE_DIR}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data/${folder} ${QV_STAGE_DIR}/${folder} SYMBOLIC)
    endif()
  endforeach()
  if(NOT EXISTS ${QV_STAGE_DIR}/Eula.txt)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data/Eula.txt ${QV_STAGE_DIR}/Eula.txt SYMBOLIC)
  endif()
  # Help is a folder of its own, since the build writes pages into it beside links to the
  # written ones.
  if(IS_SYMLINK ${QV_STAGE_DIR}/Help)
    file(REMOVE ${QV_STAGE_DIR}/Help)
  endif()
  file(MAKE_DIRECTORY ${QV_STAGE_DIR}/Help)
  file(GLOB help_pages RELATIVE ${CMAKE_SOURCE_DIR}/data/Help CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/data/Help/*)
  foreach(help_page IN LISTS help_pages)
    if(NOT EXISTS ${QV_STAGE_DIR}/Help/${help_page})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data/Help/${help_page} ${QV_STAGE_DIR}/Help/${help_page}
           SYMBOLIC)
    endif()
  endforeach()
endfunction()
