# One static library per source folder. Sources are globbed so that adding a
# file needs no edit here; dependencies between folders are declared once.
#
#   zest_module(NAME zest_app DIR framework/app DEPS zest_platform ...)
#   zest_module(... EXCLUDE_REGEX "/sdl/")
function(zest_module)
  cmake_parse_arguments(M "" "NAME;DIR;EXCLUDE_REGEX" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  if(M_SOURCES)
    set(srcs ${M_SOURCES})
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/${M_DIR}/*.h)
    if(M_EXCLUDE_REGEX)
      list(FILTER srcs EXCLUDE REGEX "${M_EXCLUDE_REGEX}")
    endif()
  endif()
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # A folder that has no code yet still links, so dependants need no change.
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS} Threads::Threads)
    return()
  endif()
  add_library(${M_NAME} STATIC ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} Threads::Threads PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# One GoogleTest executable per test folder: test_<folder name>.
function(zest_test_folder)
  cmake_parse_arguments(T "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  # Exported symbols let crash reports name the functions of the program.
  set_target_properties(${T_NAME} PROPERTIES ENABLE_EXPORTS ON)
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} zest_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
      ZEST_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}"
      ZEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
