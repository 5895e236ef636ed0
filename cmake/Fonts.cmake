# The game's two display fonts come from Debian packages (fonts-comfortaa, fonts-comic-neue).
# fontconfig finds them; the family it answers is checked, because fc-match silently substitutes.
find_program(FC_MATCH fc-match REQUIRED)

function(tezrin_find_font out pattern family)
  execute_process(COMMAND ${FC_MATCH} -f "%{family}|%{file}" "${pattern}"
                  OUTPUT_VARIABLE match RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "|" ";" parts "${match}")
  list(LENGTH parts n)
  if(NOT rc EQUAL 0 OR n LESS 2)
    message(FATAL_ERROR "fontconfig found no font for '${pattern}'. Run scripts/install-deps.sh.")
  endif()
  list(GET parts 0 got_family)
  list(GET parts 1 file)
  string(FIND "${got_family}" "${family}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "fontconfig answered '${got_family}' for '${pattern}', not ${family}. Run scripts/install-deps.sh.")
  endif()
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

tezrin_find_font(FONT_ROUNDED "Comfortaa:style=Regular" "Comfortaa")
tezrin_find_font(FONT_ROUNDED_BOLD "Comfortaa:style=Bold" "Comfortaa")
tezrin_find_font(FONT_COMIC "Comic Neue:style=Bold" "Comic Neue")

set(FONT_DIR ${TEZRIN_ASSET_DIR}/fonts)
# One fixed stem per game font. The extension follows the file's own outline format (Comic Neue
# is CFF, so .otf): FreeType would read either, but a CFF font named .ttf misleads every tool.
foreach(font ROUNDED ROUNDED_BOLD COMIC)
  get_filename_component(ext "${FONT_${font}}" LAST_EXT)
  string(TOLOWER "${ext}" FONT_${font}_EXT)
endforeach()
set(FONT_ROUNDED_NAME arabolic${FONT_ROUNDED_EXT})
set(FONT_ROUNDED_BOLD_NAME arabolic-bold${FONT_ROUNDED_BOLD_EXT})
set(FONT_COMIC_NAME cmonnear${FONT_COMIC_EXT})
set(FONT_OUTPUTS ${FONT_DIR}/${FONT_ROUNDED_NAME} ${FONT_DIR}/${FONT_ROUNDED_BOLD_NAME} ${FONT_DIR}/${FONT_COMIC_NAME}
    ${FONT_DIR}/LICENSE-Comfortaa.txt ${FONT_DIR}/LICENSE-ComicNeue.txt)
add_custom_command(
  OUTPUT ${FONT_OUTPUTS}
  # Afresh: a copy under another extension from an earlier build would be loaded too.
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${FONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_ROUNDED} ${FONT_DIR}/${FONT_ROUNDED_NAME}
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_ROUNDED_BOLD} ${FONT_DIR}/${FONT_ROUNDED_BOLD_NAME}
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_COMIC} ${FONT_DIR}/${FONT_COMIC_NAME}
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-comfortaa/copyright ${FONT_DIR}/LICENSE-Comfortaa.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-comic-neue/copyright ${FONT_DIR}/LICENSE-ComicNeue.txt
  DEPENDS ${FONT_ROUNDED} ${FONT_ROUNDED_BOLD} ${FONT_COMIC}
  COMMENT "Copying the game's fonts")
add_custom_target(fonts DEPENDS ${FONT_OUTPUTS})
add_dependencies(assets fonts)
