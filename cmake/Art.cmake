# Character and world-object sheets.
#
# Every row of assets/catalogue/characters.json is drawn as SVG by the Python
# generators in tools/art/characters and rasterised with rsvg-convert into
# ${TEZRIN_ASSET_DIR}/<file>. One command per sheet, so -j builds them side by
# side and a rebuild after no change does nothing.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(CHARACTERS_CATALOGUE ${CMAKE_SOURCE_DIR}/assets/catalogue/characters.json)
set(CHARACTERS_TOOL_DIR ${CMAKE_SOURCE_DIR}/tools/art/characters)
set(CHARACTERS_SVG_DIR ${CMAKE_BINARY_DIR}/art/characters)
file(GLOB CHARACTERS_TOOL_SRC CONFIGURE_DEPENDS ${CHARACTERS_TOOL_DIR}/*.py)

# The list of sheets comes from the catalogue, so configure again when it changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CHARACTERS_CATALOGUE})
file(READ ${CHARACTERS_CATALOGUE} CHARACTERS_JSON)
string(JSON CHARACTERS_COUNT LENGTH "${CHARACTERS_JSON}")
math(EXPR CHARACTERS_LAST "${CHARACTERS_COUNT} - 1")

set(CHARACTERS_PNGS)
foreach(index RANGE ${CHARACTERS_LAST})
  string(JSON characters_name GET "${CHARACTERS_JSON}" ${index} name)
  string(JSON characters_file GET "${CHARACTERS_JSON}" ${index} file)
  set(characters_png ${TEZRIN_ASSET_DIR}/${characters_file})
  add_custom_command(
    OUTPUT ${characters_png}
    BYPRODUCTS ${CHARACTERS_SVG_DIR}/${characters_name}.svg
    COMMAND ${Python3_EXECUTABLE} ${CHARACTERS_TOOL_DIR}/gen_characters.py
            --catalogue ${CHARACTERS_CATALOGUE}
            --svg-dir ${CHARACTERS_SVG_DIR}
            --out-dir ${TEZRIN_ASSET_DIR}
            --rsvg ${RSVG_CONVERT}
            ${characters_name}
    DEPENDS ${CHARACTERS_TOOL_SRC} ${CHARACTERS_CATALOGUE}
    COMMENT "Drawing ${characters_file}"
    VERBATIM)
  list(APPEND CHARACTERS_PNGS ${characters_png})
endforeach()

add_custom_target(characters_art DEPENDS ${CHARACTERS_PNGS})
add_dependencies(assets characters_art)

# Review aid, not part of the game: every sheet of every catalogue with its frame numbers.
file(GLOB CHARACTERS_ALL_CATALOGUES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/catalogue/*.json)
file(GLOB CHARACTERS_CONTACT_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/contact-sheet/*.py)
add_custom_target(contact_sheet
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/contact-sheet/contact_sheet.py
          --assets ${TEZRIN_ASSET_DIR}
          --out ${CMAKE_BINARY_DIR}/contact-sheet.png
          ${CHARACTERS_ALL_CATALOGUES}
  BYPRODUCTS ${CMAKE_BINARY_DIR}/contact-sheet.png
  DEPENDS ${CHARACTERS_CONTACT_SRC} ${CHARACTERS_ALL_CATALOGUES}
  COMMENT "Drawing contact-sheet.png"
  VERBATIM)
add_dependencies(contact_sheet assets)

if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/ArtUi.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/ArtUi.cmake)
endif()
