# "cpack -G DEB" in the build folder makes zorbel_<version>_<arch>.deb from the install rules.
# dpkg-shlibdeps finds the libraries the programs link; the package names what they load at run
# time besides: Mesa's OpenGL drivers, a font for the windows and Qt's German translations.

# Packing takes the build as it stands, as "cmake --install" does: with Makefiles, cpack would
# otherwise check the whole build first, which costs more than the packing itself.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Ostrak-Software)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of the Mensch-ärgere-Dich-nicht family in 3D")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorbel is a board game for up to four players with a German user interface:\n"
    "a lit 3D board, four variants, computer opponents, network play over TCP,\n"
    "saved games, high scores, player statistics and sound. The package also\n"
    "holds installer and kospack, the script-driven installer that ships the game\n"
    "and its package tool, and plimp-sim, which plays computer-only games through\n"
    "the game's turn engine.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ostrak-Software <zorbel@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zorbel.example.org/)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-dejavu-core, qt6-translations-l10n")

include(CPack)
