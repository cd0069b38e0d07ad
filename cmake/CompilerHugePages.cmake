# Runs the build's compilers with cmake/compiler-hugepages.c preloaded, which backs their
# heaps with transparent huge pages: on a kernel that gives them only on request, g++ then
# needs a fifth to a third less processor time per compile (measured on the sanitizer
# build, the release build and scripts/check-sources-alone alike). The library lands in the
# build's root as compiler-hugepages.so, where scripts/check-sources-alone looks for it too.
#
# It is off unless asked for (./test.sh asks): it puts a library built at configure time
# into every compiler process, which a packager's or a user's build does not expect, and
# what it saves depends on the kernel's huge-page settings. It is made only where the
# compilers run on the system the build is for, since the library is built by the build's
# C compiler and preloaded into compilers that run here.
# Sets QV_COMPILER_HUGEPAGES_LIBRARY to its path, or to nothing when it is not used.
option(QV_COMPILER_HUGEPAGES "Run the compilers with their heaps on transparent huge pages" OFF)

set(QV_COMPILER_HUGEPAGES_LIBRARY "")
set(_qv_hugepages_source ${CMAKE_CURRENT_LIST_DIR}/compiler-hugepages.c)
set(_qv_hugepages_library ${CMAKE_BINARY_DIR}/compiler-hugepages.so)
set(_qv_hugepages_here FALSE)
if(NOT CMAKE_CROSSCOMPILING AND CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux"
   AND CMAKE_SYSTEM_NAME STREQUAL CMAKE_HOST_SYSTEM_NAME
   AND CMAKE_SYSTEM_PROCESSOR STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR)
  set(_qv_hugepages_here TRUE)
elseif(QV_COMPILER_HUGEPAGES AND NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
  message(STATUS "The compilers run without huge pages: the library is made on Linux only")
elseif(QV_COMPILER_HUGEPAGES)
  message(STATUS "The compilers run without huge pages: the build is for another system")
endif()
if(QV_COMPILER_HUGEPAGES AND _qv_hugepages_here)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_qv_hugepages_source})
  set(_qv_dl_library "")
  if(CMAKE_DL_LIBS)
    set(_qv_dl_library -l${CMAKE_DL_LIBS})
  endif()
  if(NOT EXISTS ${_qv_hugepages_library} OR
     ${_qv_hugepages_source} IS_NEWER_THAN ${_qv_hugepages_library})
    execute_process(
      COMMAND ${CMAKE_C_COMPILER} -O2 -shared -fPIC -Wall -Wextra -Werror
              -o ${_qv_hugepages_library} ${_qv_hugepages_source} ${_qv_dl_library}
      RESULT_VARIABLE _qv_hugepages_failed ERROR_VARIABLE _qv_hugepages_errors OUTPUT_QUIET)
    if(_qv_hugepages_failed)
      file(REMOVE ${_qv_hugepages_library})
      # Only time is lost without it, but the project's own builds should hear of it.
      if(QV_WERROR)
        message(FATAL_ERROR "compiler-hugepages.c does not compile:\n${_qv_hugepages_errors}")
      endif()
      message(STATUS "The compilers run without huge pages:\n${_qv_hugepages_errors}")
    endif()
  endif()
  if(EXISTS ${_qv_hugepages_library})
    set(QV_COMPILER_HUGEPAGES_LIBRARY ${_qv_hugepages_library})
  endif()
else()
  file(REMOVE ${_qv_hugepages_library})
endif()
