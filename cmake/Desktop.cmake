# The icon, drawn once as SVG by tools/art/icon and rasterised at every size the desktop wants.
# The 64 px picture also goes into the assets: the game sets it as its window icon.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(TEZRIN_ICON_DIR ${CMAKE_BINARY_DIR}/desktop/icons)
set(TEZRIN_ICON_SIZES 16 32 48 64 128 256)
set(TEZRIN_ICON_FILES ${TEZRIN_ICON_DIR}/tezrin.svg)
foreach(size ${TEZRIN_ICON_SIZES})
  list(APPEND TEZRIN_ICON_FILES ${TEZRIN_ICON_DIR}/tezrin-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${TEZRIN_ICON_FILES}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/art/icon/icon.py
          --out-dir ${TEZRIN_ICON_DIR} --rsvg ${RSVG_CONVERT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/icon/icon.py
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_command(
  OUTPUT ${TEZRIN_ASSET_DIR}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${TEZRIN_ICON_DIR}/tezrin-64.png ${TEZRIN_ASSET_DIR}/icon.png
  DEPENDS ${TEZRIN_ICON_DIR}/tezrin-64.png
  VERBATIM)
add_custom_target(icon_art DEPENDS ${TEZRIN_ICON_FILES} ${TEZRIN_ASSET_DIR}/icon.png)
add_dependencies(assets icon_art)
