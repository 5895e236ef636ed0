# Installation and the Debian package.
#
#   cmake --install build --prefix P    P/bin/tezrin, P/share/tezrin/ (assets), desktop files,
#                                       icons, metainfo, man page, licences
#   cd build && cpack -G DEB            tezrin_<version>_<arch>.deb

# The manual page comes from the program's own option list.
set(TEZRIN_MAN_PAGE ${CMAKE_BINARY_DIR}/desktop/tezrin.6)
add_custom_command(
  OUTPUT ${TEZRIN_MAN_PAGE}
  COMMAND $<TARGET_FILE:tezrin> --man-page > ${TEZRIN_MAN_PAGE}
  DEPENDS tezrin
  COMMENT "Writing the manual page"
  VERBATIM)
set(TEZRIN_METAINFO ${CMAKE_BINARY_DIR}/desktop/com.orvantis.games.Tezrin.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/com.orvantis.games.Tezrin.metainfo.xml.in ${TEZRIN_METAINFO} @ONLY)
add_custom_target(man_page ALL DEPENDS ${TEZRIN_MAN_PAGE})

install(TARGETS tezrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TEZRIN_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tezrin)
foreach(size ${TEZRIN_ICON_SIZES})
  install(FILES ${TEZRIN_ICON_DIR}/tezrin-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tezrin.png)
endforeach()
install(FILES ${TEZRIN_ICON_DIR}/tezrin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tezrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TEZRIN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TEZRIN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Named for the package, not the project, as Debian's doc folders are.
set(TEZRIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tezrin)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/docs/asset-licences.md DESTINATION ${TEZRIN_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${TEZRIN_DOC_DIR} RENAME copyright)

set(CPACK_PACKAGE_NAME tezrin)
set(CPACK_PACKAGE_VENDOR "Brindlo")
set(CPACK_PACKAGE_CONTACT "Brindlo <games@brindlo.orvantis.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platform game")
set(CPACK_PACKAGE_DESCRIPTION "Run, jump and throw fireballs through four side-scrolling worlds:\nDesert, City, Forest and Castle, with goblins of eight kinds in the way.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://brindlo.orvantis.example/")
# The libraries the binary links, with versions, as dpkg-shlibdeps reads them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts are built into the assets; nothing else is needed at run time.
set(CPACK_STRIP_FILES ON)
include(CPack)
