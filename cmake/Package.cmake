# What `cmake --install` puts where, in the layout Debian's games use, and the Debian
# package CPack makes of it (scripts/package). The game has the installed data folder
# compiled in from CMAKE_INSTALL_PREFIX, so the package uses that prefix too: build it
# with -DCMAKE_INSTALL_PREFIX=/usr, as scripts/package does.
set(HEXALUME_PACKAGING "${PROJECT_SOURCE_DIR}/packaging")
set(HEXALUME_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${HEXALUME_PACKAGING_OUT}")

# The changelog and the metainfo's newest release name the version the build makes.
file(STRINGS "${HEXALUME_PACKAGING}/changelog" changelog_top LIMIT_COUNT 1)
file(READ "${HEXALUME_PACKAGING}/${HEXALUME_APP_ID}.metainfo.xml" metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" release "${metainfo}")
set(metainfo_version "${CMAKE_MATCH_1}")
if(NOT changelog_top MATCHES "^hexalume \\(${PROJECT_VERSION}\\) " OR
   NOT metainfo_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog (${changelog_top}) and the metainfo's first "
                        "release (${metainfo_version}) must both name version ${PROJECT_VERSION}")
endif()

install(TARGETS hexalume hexalume-arena RUNTIME DESTINATION "${HEXALUME_INSTALL_GAMESDIR}")
# The generated data only: the game folder's writable folders are the player's.
foreach(folder Images Sfx Music Movie Data)
    install(DIRECTORY "${HEXALUME_GAME_DIR}/${folder}" DESTINATION "${HEXALUME_INSTALL_DATADIR}")
endforeach()
install(FILES "${HEXALUME_PACKAGING}/${HEXALUME_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${HEXALUME_PACKAGING}/${HEXALUME_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 24 32 48 64 128 256 512)
    install(FILES "${HEXALUME_DESKTOP_ICONS}/hexalume-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${HEXALUME_APP_ID}.png")
endforeach()

# Manual pages and the changelog go compressed, without a time stamp, as Debian wants.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
foreach(file hexalume.6 hexalume-arena.6 changelog)
    add_custom_command(
        OUTPUT "${HEXALUME_PACKAGING_OUT}/${file}.gz"
        COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" "${GZIP_PROGRAM}"
                "${HEXALUME_PACKAGING}/${file}" "${HEXALUME_PACKAGING_OUT}/${file}.gz"
        DEPENDS "${HEXALUME_PACKAGING}/${file}"
        VERBATIM)
    list(APPEND compressed "${HEXALUME_PACKAGING_OUT}/${file}.gz")
endforeach()
add_custom_target(hexalume_package_files ALL DEPENDS ${compressed})
install(FILES "${HEXALUME_PACKAGING_OUT}/hexalume.6.gz" "${HEXALUME_PACKAGING_OUT}/hexalume-arena.6.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${HEXALUME_PACKAGING_OUT}/changelog.gz" "${HEXALUME_PACKAGING}/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/hexalume")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexalume)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Hexalume developers")
set(CPACK_PACKAGE_CONTACT "Hexalume developers <developers@hexalume.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of two-hex tokens in six colours")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Hexalume is a board game for one to four players. Players take turns laying
two-hex tokens on a hexagonal board; each half of a token carries one of six
colours and scores the fields of its colour in the lines that lead away from
it. The player whose weakest colour is strongest wins.

Seats are taken by people at one machine, by computer opponents at three skill
levels, or by players on other machines of the local network. Team and solo
games, time limits, a tutorial, saved games and highscores are included.
hexalume-arena plays matches between computer seats without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# xz on every core: the data is most of the package.
set(CPACK_THREADS 0)
set(CPACK_STRIP_FILES ON)
# The shared libraries give most dependencies; the intro movies need GStreamer plugins
# that no library names, and the pictures drawn at run time need the fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-x, gstreamer1.0-libav | gstreamer1.0-plugins-ugly, fonts-dejavu-core")
include(CPack)
