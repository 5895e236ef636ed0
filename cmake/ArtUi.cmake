# Interface, screen and background pictures: SVG drawn by the generators in tools/art/ui,
# rasterised with rsvg-convert into ${TEZRIN_ASSET_DIR}/img. The catalogue lists them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(ART_UI_TOOLS ${CMAKE_SOURCE_DIR}/tools/art/ui)
set(ART_UI_CATALOGUE_FILE ${CMAKE_SOURCE_DIR}/assets/catalogue/ui.json)
set(ART_UI_SVG_DIR ${CMAKE_BINARY_DIR}/art-ui-svg)
file(GLOB ART_UI_SOURCES CONFIGURE_DEPENDS ${ART_UI_TOOLS}/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_UI_CATALOGUE_FILE})

file(READ ${ART_UI_CATALOGUE_FILE} ART_UI_CATALOGUE)
string(JSON ART_UI_COUNT LENGTH "${ART_UI_CATALOGUE}")
math(EXPR ART_UI_LAST "${ART_UI_COUNT} - 1")
set(ART_UI_OUTPUTS)
foreach(i RANGE ${ART_UI_LAST})
  string(JSON name GET "${ART_UI_CATALOGUE}" ${i} name)
  string(JSON file GET "${ART_UI_CATALOGUE}" ${i} file)
  if(NOT file STREQUAL "img/${name}.png")
    message(FATAL_ERROR "ui.json: ${name} must be stored as img/${name}.png, not ${file}")
  endif()
  set(out ${TEZRIN_ASSET_DIR}/${file})
  # One picture per command, so a build on two cores draws two at a time.
  add_custom_command(
    OUTPUT ${out}
    COMMAND Python3::Interpreter ${ART_UI_TOOLS}/build.py
            --svg-dir ${ART_UI_SVG_DIR} --png-dir ${TEZRIN_ASSET_DIR}/img --rsvg ${RSVG_CONVERT} ${name}
    DEPENDS ${ART_UI_SOURCES}
    COMMENT "Drawing ${file}"
    VERBATIM)
  list(APPEND ART_UI_OUTPUTS ${out})
endforeach()

add_custom_target(art_ui DEPENDS ${ART_UI_OUTPUTS})
add_dependencies(assets art_ui)

# The catalogues themselves, for the art review screen: it reads them at run time.
file(GLOB ART_CATALOGUE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/catalogue/*.json)
set(ART_CATALOGUE_COPIES)
foreach(src ${ART_CATALOGUE_SOURCES})
  get_filename_component(catalogue_name ${src} NAME)
  set(out ${TEZRIN_ASSET_DIR}/catalogue/${catalogue_name})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TEZRIN_ASSET_DIR}/catalogue
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src}
    COMMENT "Copying catalogue/${catalogue_name}"
    VERBATIM)
  list(APPEND ART_CATALOGUE_COPIES ${out})
endforeach()
add_custom_target(art_catalogue DEPENDS ${ART_CATALOGUE_COPIES})
add_dependencies(assets art_catalogue)
