# Test programs: one GoogleTest program per area, run once under wine by CTest.
#
#   add_wine_gtest(NAME <name> SOURCES ... [LIBS ...] [WORKING_DIRECTORY <dir>] [ARGS ...])
#
# The program links GoogleTest statically; CTest starts it through the wine emulator.
function(add_wine_gtest)
  cmake_parse_arguments(T "" "NAME;WORKING_DIRECTORY" "SOURCES;LIBS;ARGS;DEPENDS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE gtest gtest_main ${T_LIBS})
  if(T_DEPENDS)
    add_dependencies(${T_NAME} ${T_DEPENDS})
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}.run)
  endif()
  file(MAKE_DIRECTORY ${T_WORKING_DIRECTORY})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
endfunction()
