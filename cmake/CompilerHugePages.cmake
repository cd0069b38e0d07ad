# Runs the build's compilers with cmake/compiler-hugepages.c preloaded, which backs their
# heaps with transparent huge pages: on a kernel that gives them only on request, g++ then
# needs a fifth to a third less processor time per compile (measured on the sanitizer
# build, the release build and scripts/check-sources-alone alike). The library lands in the
# build's root as compiler-hugepages.so, where scripts/check-sources-alone looks for it too.
# Sets QV_COMPILER_HUGEPAGES_LIBRARY to its path, or to nothing when it is not used.
option(QV_COMPILER_HUGEPAGES "Run the compilers with their heaps on transparent huge pages" ON)

set(QV_COMPILER_HUGEPAGES_LIBRARY "")
set(_qv_hugepages_source ${CMAKE_CURRENT_LIST_DIR}/compiler-hugepages.c)
set(_qv_hugepages_library ${CMAKE_BINARY_DIR}/compiler-hugepages.so)
if(QV_COMPILER_HUGEPAGES AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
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
