# The Debian package: cpack -G DEB in the build folder writes
# meadowmash_<version>_<arch>.deb. Its library dependencies are read off the
# binaries by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_PACKAGE_NAME meadowmash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Meadow Mash developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match-three puzzle game with insect tiles")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# We have no address to give; dpkg takes a name alone.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Meadow Mash developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Turn 2 x 2 blocks of insect tiles a quarter turn; lines of three or more
clear and the tiles above cascade down. Classic mode runs against the clock
through more than a hundred levels; Relaxed mode has no clock.
.
The package also holds the game's tools for players and level designers:
hive-bot, hive-saves and the zest-* tools.")
include(CPack)
