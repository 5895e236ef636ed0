# Installation and the Debian packages.
#
#   cmake --install build --prefix P    P/bin/tezrin, P/share/tezrin/ (assets, fonts copied in),
#                                       desktop files, icons, metainfo, man page, licences
#   scripts/build-deb.sh                tezrin_<version>_<arch>.deb and tezrin-data_<version>_all.deb,
#                                       built with TEZRIN_DEBIAN_PACKAGE=ON (see packaging/README.md)

# Debian's layout: the game in /usr/games, the fonts linked from Debian's font packages instead of
# copied, the manual page gzipped, Debian's changelog and copyright in each package's doc folder,
# and the assets in an architecture-independent package of their own.
option(TEZRIN_DEBIAN_PACKAGE "Install as the Debian packages do" OFF)

# The project's web address: the package's Homepage, the copyright's Source and the metainfo's
# homepage and screenshot all come from it.
set(TEZRIN_HOMEPAGE "https://brindlo.orvantis.example/tezrin/" CACHE STRING "The game's web page (https, ending in /)")
if(NOT TEZRIN_HOMEPAGE MATCHES "^https://[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+(/[A-Za-z0-9._~/-]*)?/$")
  message(FATAL_ERROR "TEZRIN_HOMEPAGE must be an https address ending in /, got '${TEZRIN_HOMEPAGE}'")
endif()
# The screenshot stores show, committed so that the page can serve it from this path under the homepage.
set(TEZRIN_SCREENSHOT packaging/screenshots/desert.png)
file(READ ${CMAKE_SOURCE_DIR}/${TEZRIN_SCREENSHOT} png_head LIMIT 24 HEX)
if(NOT png_head MATCHES "^89504e470d0a1a0a0000000d49484452")
  message(FATAL_ERROR "${TEZRIN_SCREENSHOT} is not a PNG picture")
endif()
string(SUBSTRING "${png_head}" 32 8 w_hex)
string(SUBSTRING "${png_head}" 40 8 h_hex)
math(EXPR TEZRIN_SCREENSHOT_WIDTH "0x${w_hex}")
math(EXPR TEZRIN_SCREENSHOT_HEIGHT "0x${h_hex}")
set(TEZRIN_SCREENSHOT_URL "${TEZRIN_HOMEPAGE}${TEZRIN_SCREENSHOT}")

# The Debian changelog's newest entry names the release: its version must be the project's, and
# its date is the metainfo's release date (and SOURCE_DATE_EPOCH for scripts/build-deb.sh).
set(TEZRIN_DEBIAN_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/debian/changelog)
file(STRINGS ${TEZRIN_DEBIAN_CHANGELOG} changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tezrin \\(([0-9.]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "packaging/debian/changelog does not start with a 'tezrin (VERSION-REVISION)' entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog is at ${CMAKE_MATCH_1}, the project at ${PROJECT_VERSION}")
endif()
set(TEZRIN_DEBIAN_REVISION ${CMAKE_MATCH_2})
file(STRINGS ${TEZRIN_DEBIAN_CHANGELOG} changelog_sign REGEX "^ -- " LIMIT_COUNT 1)
if(NOT changelog_sign MATCHES ", ([0-9]+) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/debian/changelog: the newest entry's sign-off line has no date")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(LENGTH "${CMAKE_MATCH_1}" day_digits)
set(day ${CMAKE_MATCH_1})
if(day_digits EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(TEZRIN_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})

# The manual page comes from the program's own option list.
set(TEZRIN_MAN_PAGE ${CMAKE_BINARY_DIR}/desktop/tezrin.6)
add_custom_command(
  OUTPUT ${TEZRIN_MAN_PAGE}
  COMMAND $<TARGET_FILE:tezrin> --man-page > ${TEZRIN_MAN_PAGE}
  DEPENDS tezrin
  COMMENT "Writing the manual page"
  VERBATIM)
set(TEZRIN_MAN_OUTPUTS ${TEZRIN_MAN_PAGE})
if(TEZRIN_DEBIAN_PACKAGE)
  find_program(TEZRIN_GZIP gzip REQUIRED)
  # -n: no name or time stamp in the header, so the file is the same on every build.
  add_custom_command(
    OUTPUT ${TEZRIN_MAN_PAGE}.gz ${CMAKE_BINARY_DIR}/desktop/changelog.Debian.gz
    COMMAND ${TEZRIN_GZIP} -9nc ${TEZRIN_MAN_PAGE} > ${TEZRIN_MAN_PAGE}.gz
    COMMAND ${TEZRIN_GZIP} -9nc ${TEZRIN_DEBIAN_CHANGELOG} > ${CMAKE_BINARY_DIR}/desktop/changelog.Debian.gz
    DEPENDS ${TEZRIN_MAN_PAGE} ${TEZRIN_DEBIAN_CHANGELOG}
    VERBATIM)
  list(APPEND TEZRIN_MAN_OUTPUTS ${TEZRIN_MAN_PAGE}.gz ${CMAKE_BINARY_DIR}/desktop/changelog.Debian.gz)
endif()
add_custom_target(man_page ALL DEPENDS ${TEZRIN_MAN_OUTPUTS})

set(TEZRIN_METAINFO ${CMAKE_BINARY_DIR}/desktop/com.orvantis.games.Tezrin.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/com.orvantis.games.Tezrin.metainfo.xml.in ${TEZRIN_METAINFO} @ONLY)
set(CPACK_PACKAGE_CONTACT "Brindlo <games@brindlo.orvantis.example>")
set(TEZRIN_COPYRIGHT ${CMAKE_BINARY_DIR}/desktop/copyright)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in ${TEZRIN_COPYRIGHT} @ONLY)

# Two components: the program and what goes with it ("game"), the assets ("data").
if(TEZRIN_DEBIAN_PACKAGE)
  set(TEZRIN_BIN_DIR games)
else()
  set(TEZRIN_BIN_DIR ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS tezrin RUNTIME DESTINATION ${TEZRIN_BIN_DIR} COMPONENT game)
if(TEZRIN_DEBIAN_PACKAGE)
  # As Debian's own packages are stripped: without the compilers' notes either.
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TEZRIN_BIN_DIR}/tezrin\")"
          COMPONENT game)
  # Shipped with both packages: lintian's tags that do not apply to them (see packaging/README.md).
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME tezrin COMPONENT game)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME tezrin-data COMPONENT data)
endif()
foreach(size ${TEZRIN_ICON_SIZES})
  install(FILES ${TEZRIN_ICON_DIR}/tezrin-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tezrin.png COMPONENT game)
endforeach()
install(FILES ${TEZRIN_ICON_DIR}/tezrin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tezrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${TEZRIN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
# Doc folders are named for the package, not the project, as Debian's are.
set(TEZRIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tezrin)
if(TEZRIN_DEBIAN_PACKAGE)
  install(FILES ${TEZRIN_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
  foreach(component game data)
    set(doc ${TEZRIN_DOC_DIR})
    if(component STREQUAL data)
      set(doc ${TEZRIN_DOC_DIR}-data)
    endif()
    install(FILES ${TEZRIN_COPYRIGHT} ${CMAKE_BINARY_DIR}/desktop/changelog.Debian.gz DESTINATION ${doc}
            COMPONENT ${component})
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/docs/asset-licences.md DESTINATION ${TEZRIN_DOC_DIR}-data COMPONENT data)
else()
  install(FILES ${TEZRIN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/docs/asset-licences.md ${TEZRIN_COPYRIGHT}
          DESTINATION ${TEZRIN_DOC_DIR} COMPONENT game)
endif()

if(TEZRIN_DEBIAN_PACKAGE)
  # The fonts stay in their Debian packages: the assets' fonts/ holds links to the very files the
  # build copied, relative as Debian wants links inside /usr.
  install(DIRECTORY ${TEZRIN_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tezrin COMPONENT data
          PATTERN fonts EXCLUDE)
  set(font_links "")
  foreach(font ROUNDED ROUNDED_BOLD COMIC)
    if(NOT FONT_${font} MATCHES "^/usr/share/fonts/")
      message(FATAL_ERROR "TEZRIN_DEBIAN_PACKAGE: ${FONT_${font}} is not a packaged font under /usr/share/fonts")
    endif()
    file(RELATIVE_PATH target ${CMAKE_INSTALL_FULL_DATADIR}/tezrin/fonts ${FONT_${font}})
    string(APPEND font_links "${FONT_${font}_NAME}=${target};")
  endforeach()
  install(CODE "
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/tezrin/fonts\")
    file(MAKE_DIRECTORY \"\${dir}\")
    foreach(link ${font_links})
      string(REPLACE \"=\" \";\" link \"\${link}\")
      list(GET link 0 name)
      list(GET link 1 target)
      message(STATUS \"Linking: \${dir}/\${name} -> \${target}\")
      file(CREATE_LINK \"\${target}\" \"\${dir}/\${name}\" SYMBOLIC)
    endforeach()" COMPONENT data)
else()
  install(DIRECTORY ${TEZRIN_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tezrin COMPONENT data)
endif()

set(CPACK_PACKAGE_NAME tezrin)
set(CPACK_PACKAGE_VENDOR "Brindlo")
set(TEZRIN_SUMMARY "side-scrolling platform game")
set(CPACK_PACKAGE_DESCRIPTION "Run, jump and throw fireballs through four side-scrolling worlds:\nDesert, City, Forest and Castle, with goblins of eight kinds in the way.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TEZRIN_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
if(TEZRIN_DEBIAN_PACKAGE)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${TEZRIN_DEBIAN_REVISION})
  set(version ${PROJECT_VERSION}-${TEZRIN_DEBIAN_REVISION})
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL game data)
  set(CPACK_DEBIAN_GAME_PACKAGE_NAME tezrin)
  set(CPACK_DEBIAN_DATA_PACKAGE_NAME tezrin-data)
  set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
  # The libraries the binary links, with versions, as dpkg-shlibdeps reads them, after the data.
  set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "tezrin-data (= ${version})")
  set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-comfortaa, fonts-comic-neue")
  # Each package's first line is its own synopsis: CPack would put one common summary before both
  # when CPACK_PACKAGE_DESCRIPTION_SUMMARY is set, so it is not.
  set(CPACK_DEBIAN_GAME_DESCRIPTION "${TEZRIN_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
  set(CPACK_DEBIAN_DATA_DESCRIPTION "data for the platform game Tezrin\n${CPACK_PACKAGE_DESCRIPTION}\n\nThis package holds the pictures, sounds, music and levels of tezrin.")
else()
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TEZRIN_SUMMARY}")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
