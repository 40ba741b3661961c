# The real program in a fresh working folder: a new match is started through the menu,
# then the program gets a quit signal. It must end in order, as "Exit" ends it: the
# settings written, the undo snapshots deleted, and the process ended by that signal.
# Variables:
#   GAME, GAME_DIR, XVFB_RUN, WORK   the program, its game folder, xvfb-run, a fresh folder
#   SIGNAL                           TERM or INT
#   QUESTION                         ON: the "exit" question is open when the signal comes
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(folder Images Data Sfx Music)
    file(CREATE_LINK "${GAME_DIR}/${folder}" "${WORK}/${folder}" SYMBOLIC)
endforeach()
foreach(folder Player Undo Highscores Saves)
    file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()

# The player name dialog's "ok" (70,140) 160x50 from the corner of its centred picture.
set(picture "${GAME_DIR}/Images/Backgrounds/dlg_askplayername1.png")
if(NOT EXISTS "${picture}")
    message(FATAL_ERROR "no ${picture}: build the game's assets first")
endif()
file(READ "${picture}" header OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${header}" 0 8 width_hex)
string(SUBSTRING "${header}" 8 8 height_hex)
math(EXPR ok_x "(1024 - 0x${width_hex}) / 2 + 70 + 80")
math(EXPR ok_y "(768 - 0x${height_hex}) / 2 + 140 + 25")

# "mainmenu_newgame" at (405,303) and "mainmenu_exit" at (97,598), 136x118 each.
set(question "")
if(QUESTION)
    set(question "xdotool key Escape\nsleep 1\nxdotool mousemove 165 657 click 1\nsleep 1\n")
endif()
file(WRITE "${WORK}/drive.sh"
     "\"${GAME}\" -nointro &\ngame=$!\n"
     "xdotool search --sync --name '^Hexalume$' >/dev/null\nsleep 1.5\n"
     "xdotool mousemove 473 362 click 1\nsleep 1\n"
     "xdotool mousemove ${ok_x} ${ok_y} click 1\nsleep 1.5\n"
     "[ -f Undo/UNDO0.hl ] || echo 'no undo snapshot before the signal'\n"
     "${question}"
     "kill -${SIGNAL} $game\n"
     "n=0\n"
     "while kill -0 $game 2>/dev/null && [ $n -lt 50 ]; do sleep 0.1; n=$((n + 1)); done\n"
     "if kill -0 $game 2>/dev/null; then echo 'still running 5 s after the signal'; "
     "kill -KILL $game; fi\n"
     "wait $game\necho \"status $?\"\n")

set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{NO_AT_BRIDGE} 1)
execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1024x768x24 -nolisten tcp"
                        sh "${WORK}/drive.sh"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(SIGNAL STREQUAL "TERM")
    set(expected_status 143)
else()
    set(expected_status 130)
endif()
if(out MATCHES "no undo snapshot|still running" OR NOT out MATCHES "status ${expected_status}\n")
    message(FATAL_ERROR "expected the game to die of SIG${SIGNAL} (status ${expected_status})"
                        "\nstdout: ${out}\nstderr: ${err}")
endif()
# A crash on the way out shows on standard error even when the status looks right.
if(err MATCHES "free\\(\\)|corrupt|Segmentation|Aborted|assertion")
    message(FATAL_ERROR "the orderly end failed:\n${err}")
endif()
file(SIZE "${WORK}/Settings.hls" size)
if(NOT size EQUAL 41)
    message(FATAL_ERROR "Settings.hls has ${size} bytes")
endif()
file(GLOB snapshots "${WORK}/Undo/*")
if(snapshots)
    message(FATAL_ERROR "undo snapshots left behind: ${snapshots}")
endif()
file(REMOVE_RECURSE "${WORK}")
