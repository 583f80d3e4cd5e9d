# Installing the game: the executable, its content, the desktop entry, icons drawn by the game itself, the
# AppStream metainfo, the man page, the copyright file and the changelog; and a .deb through CPack.
include(GNUInstallDirs)

# Debian keeps games in /usr/games and their data in /usr/share/games; a player's own install keeps bin/ and
# share/. The desktop entry, icons, metainfo and man page stay in their standard places either way.
option(SNOOT_GAMES_LAYOUT "Install the executable in games/ and the content in share/games/snoot (Debian's layout for games)" OFF)
if(SNOOT_GAMES_LAYOUT)
  set(SNOOT_INSTALL_BINDIR games)
  set(SNOOT_INSTALL_CONTENTDIR ${CMAKE_INSTALL_DATADIR}/games/snoot)
else()
  set(SNOOT_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(SNOOT_INSTALL_CONTENTDIR ${CMAKE_INSTALL_DATADIR}/snoot)
endif()
set(SNOOT_MAINTAINER "The Snoot developers <developers@snoot-game.org>" CACHE STRING
    "Who answers for the package: the .deb's Maintainer and the changelog's signature")
set(SNOOT_HOMEPAGE_URL "https://snoot-game.org/" CACHE STRING "The game's home page, named by the metainfo and the .deb")

# The installed executable finds its content relative to itself.
file(RELATIVE_PATH SNOOT_CONTENT_FROM_BIN "/${SNOOT_INSTALL_BINDIR}" "/${SNOOT_INSTALL_CONTENTDIR}")
file(RELATIVE_PATH SNOOT_ICON_FROM_BIN "/${SNOOT_INSTALL_BINDIR}"
     "/${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps/io.snoot.Snoot.png")
target_compile_definitions(snoot PRIVATE SNOOT_CONTENT_FROM_BIN="${SNOOT_CONTENT_FROM_BIN}"
                                         SNOOT_ICON_FROM_BIN="${SNOOT_ICON_FROM_BIN}"
                                         SNOOT_BUILD_BIN_DIR="$<TARGET_FILE_DIR:snoot>")

# The icon theme is drawn at build time by the game's own renderer, from the dog's art in content/.
set(SNOOT_ICONS_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
file(GLOB_RECURSE SNOOT_ICON_ART CONFIGURE_DEPENDS content/skeletons/* content/catalogue/* content/art/*)
add_custom_command(
  OUTPUT ${SNOOT_ICONS_DIR}/512x512/apps/io.snoot.Snoot.png
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy
          $<TARGET_FILE:snoot> render-icons --out ${SNOOT_ICONS_DIR} --content ${CMAKE_CURRENT_SOURCE_DIR}/content
          > ${CMAKE_CURRENT_BINARY_DIR}/icons.log
  DEPENDS snoot ${SNOOT_ICON_ART}
  COMMENT "Drawing the application icons")
add_custom_target(snoot_icons ALL DEPENDS ${SNOOT_ICONS_DIR}/512x512/apps/io.snoot.Snoot.png)

set(SNOOT_SCREENSHOTS_URL "${SNOOT_HOMEPAGE_URL}screenshots" CACHE STRING
    "Where the metainfo's screenshots are published: the gallery's main_menu_coins_0.png, level_05_start.png, shop.png and win_panel.png")
include(dist/releases.cmake)
snoot_releases_from_news(${CMAKE_CURRENT_SOURCE_DIR}/NEWS.md SNOOT_METAINFO_RELEASES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/NEWS.md)
configure_file(dist/io.snoot.Snoot.metainfo.xml ${CMAKE_CURRENT_BINARY_DIR}/io.snoot.Snoot.metainfo.xml @ONLY)
configure_file(dist/snoot.6.in ${CMAKE_CURRENT_BINARY_DIR}/snoot.6 @ONLY)
configure_file(dist/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
# Debian's documentation rules: the man page and a changelog compressed (gzip -9n keeps the bytes the same
# from build to build), the licence also as the package's copyright file.
string(TIMESTAMP SNOOT_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog
     "snoot (${PROJECT_VERSION}) unstable; urgency=medium\n\n  * Release ${PROJECT_VERSION}.\n\n"
     " -- ${SNOOT_MAINTAINER}  ${SNOOT_CHANGELOG_DATE}\n")
find_program(SNOOT_GZIP gzip)
set(SNOOT_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/snoot.6)
set(SNOOT_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog)
if(SNOOT_GZIP)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/snoot.6.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    COMMAND ${SNOOT_GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/snoot.6 ${CMAKE_CURRENT_BINARY_DIR}/changelog
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/snoot.6 ${CMAKE_CURRENT_BINARY_DIR}/changelog)
  add_custom_target(snoot_docs ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/snoot.6.gz)
  set(SNOOT_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/snoot.6.gz)
  set(SNOOT_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
endif()

install(TARGETS snoot RUNTIME DESTINATION ${SNOOT_INSTALL_BINDIR})
# The content's READMEs are for level authors, not for the game: they stay in the source.
install(DIRECTORY content/ DESTINATION ${SNOOT_INSTALL_CONTENTDIR} PATTERN "*.md" EXCLUDE)
install(FILES dist/io.snoot.Snoot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.snoot.Snoot.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${SNOOT_ICONS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${SNOOT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/snoot.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME snoot)
# The licence travels as the machine-readable copyright file Debian asks for (it holds the licence's text).
install(FILES ${SNOOT_CHANGELOG} README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/snoot)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/snoot)

# `cpack -G DEB` in the build folder: the package depends on the shared libraries the executable links
# (found by dpkg-shlibdeps) and the font the UI draws with; nothing for building or testing.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snoot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle game: steer a dog's stretching nose")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a dog's stretching nose with a joystick, the keys or a gamepad\nthrough physics puzzles: what the nose tip touches decides the level.\nCoins won in the levels buy the dog new looks and decorate the scenery.")
set(CPACK_PACKAGE_CONTACT "${SNOOT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SNOOT_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A package in Debian's games section must hold its game in /usr/games.
if(SNOOT_GAMES_LAYOUT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and the audio mixer are opened with dlopen (SDL at the first call into it, the mixer when a real sound
# device starts), so the shared-library scan cannot see them: they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-2.0-0, libsdl2-mixer-2.0-0")
set(CPACK_STRIP_FILES ON)
include(CPack)
