# Where an installed Hexalume lives, in the layout Debian's games use: the programs in
# <prefix>/games, their data in <prefix>/share/games/hexalume. The game has the data
# folder compiled in (scripts/package builds with the prefix /usr).
include(GNUInstallDirs)
set(HEXALUME_INSTALL_GAMESDIR "games")
set(HEXALUME_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/hexalume")
set(HEXALUME_INSTALLED_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${HEXALUME_INSTALL_DATADIR}")
# The desktop's name of the game: desktop entry, metainfo and icon files.
set(HEXALUME_APP_ID "org.hexalume.Hexalume")
