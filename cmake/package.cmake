# The Debian package (tools/package-deb.sh): the install tree of CMakeLists.txt plus what a desktop's
# software centre reads (icons from 48 to 512 px, AppStream metainfo with screenshots), packed by
# CPack with the libraries it links as Debian dependencies.
set(PLAYMILL_APP_ID com.playmillstudio.toyfactory)

# The icon at the sizes desktops ask for, rasterised from our SVG by rsvg-convert (librsvg2-bin).
find_program(PLAYMILL_RSVG_CONVERT rsvg-convert)
if(PLAYMILL_RSVG_CONVERT)
  set(icons)
  foreach(size 48 64 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/playmill.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${PLAYMILL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/packaging/playmill.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/packaging/playmill.svg VERBATIM)
    list(APPEND icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(playmill_icons ALL DEPENDS ${icons})
endif()

configure_file(packaging/${PLAYMILL_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${PLAYMILL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PLAYMILL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The screenshots the metainfo names, when tools/package-deb.sh has made them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/screenshots/ DESTINATION ${CMAKE_INSTALL_DATADIR}/playmill/screenshots
  OPTIONAL FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME playmill)
set(CPACK_PACKAGE_VENDOR "Playmill Studio")
set(CPACK_PACKAGE_CONTACT "Playmill Studio <games@playmillstudio.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "toy-doll factory game for young children")
set(CPACK_PACKAGE_DESCRIPTION "Carry a batch of toys through a toy-doll factory, thirteen small stations
from collecting waste plastic bottles to delivering boxed dolls to a shop. Tap, drag and hold with
the mouse or a finger.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # playmill_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://playmillstudio.com/)
# dpkg-shlibdeps turns the linked libraries into dependencies on Debian's packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/build)
include(CPack)
