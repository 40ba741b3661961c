# The files the package installs from packaging/, checked as Debian's tools check them:
# the desktop entry, the AppStream metainfo, and the manual pages, which must describe
# every option the two programs take. Variables:
#   SOURCE_DIR  the repository;  APP_ID  the desktop's name of the game
#   DESKTOP_FILE_VALIDATE, APPSTREAMCLI, MAN  the tools
set(packaging "${SOURCE_DIR}/packaging")

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
    endif()
    # man --warnings reports on standard error and still succeeds.
    if(what MATCHES "^man" AND NOT err STREQUAL "")
        message(FATAL_ERROR "${what} warns:\n${err}")
    endif()
endfunction()

run("desktop-file-validate" "${DESKTOP_FILE_VALIDATE}" "${packaging}/${APP_ID}.desktop")
run("appstreamcli validate" "${APPSTREAMCLI}" validate --no-net --strict
    "${packaging}/${APP_ID}.metainfo.xml")

# Every option in the programs' own tables has its entry in the manual page.
file(READ "${SOURCE_DIR}/src/shell/CommandLine.cpp" game_source)
string(REGEX MATCHALL "wxCMD_LINE_(SWITCH|OPTION), \"[a-z0-9]+\"" game_entries "${game_source}")
file(READ "${SOURCE_DIR}/tools/arena/ArenaOptions.cpp" arena_source)
string(REGEX MATCHALL "arg == \"--[a-z-]+\"" arena_entries "${arena_source}")
foreach(page hexalume hexalume-arena)
    run("man --warnings ${page}.6" "${MAN}" --warnings -E UTF-8 -l -Tutf8 -Z
        "${packaging}/${page}.6")
    file(READ "${packaging}/${page}.6" text)
    if(page STREQUAL "hexalume")
        set(entries ${game_entries})
    else()
        set(entries ${arena_entries})
    endif()
    list(LENGTH entries count)
    if(count LESS 10)
        message(FATAL_ERROR "found only ${count} options of ${page}: the pattern needs updating")
    endif()
    set(missing)
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE ".*\"(-*)([a-z0-9-]+)\"$" "\\1\\2" option "${entry}")
        # In a manual page every "-" is written "\-".
        string(REPLACE "-" "\\-" written "${option}")
        if(NOT option MATCHES "^-")
            set(written "\\-${written}")
        endif()
        string(FIND "${text}" ".B ${written}" at_b)
        string(FIND "${text}" ".BI ${written} " at_bi)
        if(at_b EQUAL -1 AND at_bi EQUAL -1)
            list(APPEND missing "${option}")
        endif()
    endforeach()
    if(missing)
        list(REMOVE_DUPLICATES missing)
        message(FATAL_ERROR "packaging/${page}.6 describes no option ${missing}")
    endif()
endforeach()
