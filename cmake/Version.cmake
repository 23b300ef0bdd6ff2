# The build's identity, written at configure time into MeadowMashVersion.h:
# the version, the build number (the commit count) and the build date (the
# commit's date). A source tree without git gets build "0" and today's date.
find_package(Git QUIET)
set(MEADOWMASH_BUILD_NUMBER "0")
string(TIMESTAMP MEADOWMASH_BUILD_DATE "%B %d, %Y")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE _count RESULT_VARIABLE _rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_rc EQUAL 0 AND _count MATCHES "^[0-9]+$")
    set(MEADOWMASH_BUILD_NUMBER "${_count}")
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cd --date=format:%B\ %d,\ %Y
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE _date RESULT_VARIABLE _rc
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_rc EQUAL 0 AND NOT _date STREQUAL "")
      set(MEADOWMASH_BUILD_DATE "${_date}")
    endif()
  endif()
endif()
set(MEADOWMASH_VERSION "${PROJECT_VERSION}")
set(MEADOWMASH_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/MeadowMashVersion.h.in ${MEADOWMASH_GENERATED_DIR}/MeadowMashVersion.h @ONLY)
