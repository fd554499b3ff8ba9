# The Debian package: `cpack -G DEB` in a build configured for /usr with the program in
# /usr/games (scripts/package does both). It holds what the install rules put under the
# prefix; Depends comes from dpkg-shlibdeps, with libgl1 added by hand, since SDL opens
# libGL.so.1 only at run time where dpkg-shlibdeps cannot see it.

# The changelog's newest entry names the version being packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/changelog ORUVEK_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ORUVEK_CHANGELOG_TOP MATCHES "^oru-vek \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "dist/changelog does not begin with an entry for ${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oru-vek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Oru-Vek developers <developers@oru-vek.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertical shoot-'em-up against waves of aliens")
# The extended description, in lines that fit a terminal.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Fly a ship over a scrolling jungle, sea or volcano and fight waves of aliens"
    "that fly in along curves, take up formation, dive, lay eggs and grab the ship"
    "with tractor beams. The ship's energy is its life and its weapon at once: the"
    "weapon grows through six kinds as energy rises and falls back as the ship is"
    "hit. Two scenes, three difficulties and three skills; keyboard, mouse or"
    "gamepad.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://oru-vek.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
