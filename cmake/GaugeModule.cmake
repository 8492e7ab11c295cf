# add_gauge_module(NAME <module> SOURCES ... ART <art.txt> [DEFINES ...] [LIBS ...]
#                  [OUTPUT_DIR <dir>])
#
# Builds one gauge module as <module>.dll in dist/ (or OUTPUT_DIR for test fixtures): the
# module's sources on the gauge skeleton, its bitmaps generated from ART, and the two exports.
# The module's name reaches the code as GAUGE_MODULE_NAME; a second build of a panel is one more
# call with the twin's sources, its own NAME and its build parameter in DEFINES.
set(GAUGE_ARTGEN ${CMAKE_CURRENT_LIST_DIR}/artgen.py)
set(GAUGE_PYTHON /usr/bin/python3)

function(add_gauge_module)
  cmake_parse_arguments(G "" "NAME;ART;OUTPUT_DIR" "SOURCES;DEFINES;LIBS" ${ARGN})
  if(NOT G_NAME OR NOT G_SOURCES OR NOT G_ART)
    message(FATAL_ERROR "add_gauge_module needs NAME, SOURCES and ART")
  endif()
  get_filename_component(art ${G_ART} ABSOLUTE)
  set(art_dir ${CMAKE_CURRENT_BINARY_DIR}/${G_NAME}.art)
  add_custom_command(
    OUTPUT ${art_dir}/art.rc
    COMMAND ${GAUGE_PYTHON} ${GAUGE_ARTGEN} ${art} ${art_dir}
    DEPENDS ${art} ${GAUGE_ARTGEN}
    COMMENT "Generating bitmaps of ${G_NAME}"
    VERBATIM)

  add_library(${G_NAME} SHARED ${G_SOURCES} ${art_dir}/art.rc ${GAUGE_SKELETON_DEF})
  target_link_libraries(${G_NAME} PRIVATE gauge_skeleton ${G_LIBS})
  target_compile_definitions(${G_NAME} PRIVATE GAUGE_MODULE_NAME="${G_NAME}" ${G_DEFINES})
  target_include_directories(${G_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set_source_files_properties(${art_dir}/art.rc PROPERTIES
    INCLUDE_DIRECTORIES ${art_dir} OBJECT_DEPENDS ${art_dir}/art.rc)
  if(NOT G_OUTPUT_DIR)
    set(G_OUTPUT_DIR ${DIST_DIR})
    set_property(GLOBAL APPEND PROPERTY GAUGE_MODULES ${G_NAME})
  endif()
  set_target_properties(${G_NAME} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${G_NAME}
    RUNTIME_OUTPUT_DIRECTORY ${G_OUTPUT_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${G_OUTPUT_DIR})
endfunction()
