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

# A gauge module test program: GoogleTest over the stand-in, after the modules are built.
#
#   add_module_test(NAME <name> SOURCES ... MODULES <module> ...)
function(add_module_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;MODULES" ${ARGN})
  add_wine_gtest(NAME ${T_NAME} SOURCES ${T_SOURCES} LIBS gauge_testing
                 DEPENDS ${T_MODULES} GaugeSound)
endfunction()

# A scenario script run by gaugehost as a test (one wine start per script).
#
#   add_scenario_test(NAME <name> SCRIPT <file> MODULES <module> ...)
function(add_scenario_test)
  cmake_parse_arguments(T "" "NAME;SCRIPT" "MODULES" ${ARGN})
  get_filename_component(script ${T_SCRIPT} ABSOLUTE)
  add_test(NAME ${T_NAME} COMMAND gaugehost run ${script} WORKING_DIRECTORY ${DIST_HOST_DIR})
endfunction()
