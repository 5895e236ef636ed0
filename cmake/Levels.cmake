# Level terrain: each level's vector source (assets/levels/<Level>/terrain.json) becomes
# its collision mask (<Level>_map.png: opaque = solid) and its artwork (<Level>_art.png),
# both made from the same shapes so that they line up.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TEZRIN_RSVG_CONVERT rsvg-convert REQUIRED)

set(TEZRIN_LEVEL_TOOLS ${CMAKE_SOURCE_DIR}/tools/levels)
set(TEZRIN_LEVEL_TOOL_SOURCES
  ${TEZRIN_LEVEL_TOOLS}/build_level.py
  ${TEZRIN_LEVEL_TOOLS}/terrain.py
  ${TEZRIN_LEVEL_TOOLS}/art.py
  ${TEZRIN_LEVEL_TOOLS}/props.py
  ${TEZRIN_LEVEL_TOOLS}/pngio.py)
set(TEZRIN_LEVEL_WORK ${CMAKE_BINARY_DIR}/levels-work)
file(MAKE_DIRECTORY ${TEZRIN_ASSET_DIR}/levels ${TEZRIN_LEVEL_WORK})

# Every level folder with a terrain source; the levels' tables name the same levels, and the game
# refuses to start when a level's pictures are missing.
file(GLOB TEZRIN_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*/terrain.json)
set(TEZRIN_LEVEL_OUTPUTS)
foreach(source ${TEZRIN_LEVEL_SOURCES})
  get_filename_component(level ${source} DIRECTORY)
  get_filename_component(level ${level} NAME)
  set(map ${TEZRIN_ASSET_DIR}/levels/${level}_map.png)
  set(art ${TEZRIN_ASSET_DIR}/levels/${level}_art.png)
  add_custom_command(
    OUTPUT ${map} ${art}
    COMMAND ${Python3_EXECUTABLE} ${TEZRIN_LEVEL_TOOLS}/build_level.py ${source}
            --mask ${map} --art ${art} --svg ${TEZRIN_LEVEL_WORK}/${level}_art.svg
            --rsvg ${TEZRIN_RSVG_CONVERT}
    DEPENDS ${source} ${TEZRIN_LEVEL_TOOL_SOURCES}
    COMMENT "Building the ${level} terrain"
    VERBATIM)
  list(APPEND TEZRIN_LEVEL_OUTPUTS ${map} ${art})
endforeach()

add_custom_target(levels DEPENDS ${TEZRIN_LEVEL_OUTPUTS})
add_dependencies(assets levels)

# The terrain build refuses stairs the hero would stop at, naming the shape, and takes the
# steepest he walks up.
foreach(case "stairs-narrow-treads|shape 1: treads 3.75 wide"
             "stairs-high-steps|shape 1: steps 6.00 high"
             "stairs-walkable|^$")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 fixture)
  list(GET parts 1 expected)
  add_test(NAME LevelSource.${fixture}
           COMMAND ${Python3_EXECUTABLE} ${TEZRIN_LEVEL_TOOLS}/build_level.py
                   ${CMAKE_SOURCE_DIR}/tests/levels/fixtures/${fixture}.json
                   --mask ${TEZRIN_LEVEL_WORK}/${fixture}_map.png --art ${TEZRIN_LEVEL_WORK}/${fixture}_art.png
                   --svg ${TEZRIN_LEVEL_WORK}/${fixture}.svg --rsvg ${TEZRIN_RSVG_CONVERT})
  if(expected STREQUAL "^$")
    # Built without a word.
    set_tests_properties(LevelSource.${fixture} PROPERTIES FAIL_REGULAR_EXPRESSION ".")
  else()
    # The message is printed only when the build is refused.
    set_tests_properties(LevelSource.${fixture} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endif()
endforeach()
