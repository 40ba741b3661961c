# The real program twice in one working folder: the first run sets up three seats in the
# game setup dialog and changes options in the settings dialog through simulated clicks,
# the second only starts and ends. The settings file must hold the changed options after
# each run. Variables:
#   GAME, GAME_DIR, XVFB_RUN, WORK   the program, its game folder, xvfb-run, a fresh folder
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(folder Images Data Sfx Music)
    if(EXISTS "${GAME_DIR}/${folder}")
        file(CREATE_LINK "${GAME_DIR}/${folder}" "${WORK}/${folder}" SYMBOLIC)
    endif()
endforeach()
foreach(folder Player Undo Highscores Saves)
    file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()

# A dialog's picture lies centred on the 1024 x 768 display; its size is in the PNG header.
function(picture_origin name out_x out_y)
    set(picture "${GAME_DIR}/Images/Backgrounds/${name}")
    if(NOT EXISTS "${picture}")
        message(FATAL_ERROR "no ${picture}: build the game's assets first")
    endif()
    file(READ "${picture}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width_hex)
    string(SUBSTRING "${header}" 8 8 height_hex)
    math(EXPR x "(1024 - 0x${width_hex}) / 2")
    math(EXPR y "(768 - 0x${height_hex}) / 2")
    set(${out_x} ${x} PARENT_SCOPE)
    set(${out_y} ${y} PARENT_SCOPE)
endfunction()

# Appends clicks at the centres of controls ("x;y;width;height" from the picture origin).
set(clicks)
macro(add_clicks x0 y0)
    foreach(spot ${ARGN})
        string(REPLACE "," ";" spot "${spot}")
        list(GET spot 0 x)
        list(GET spot 1 y)
        list(GET spot 2 w)
        list(GET spot 3 h)
        math(EXPR cx "${x0} + ${x} + ${w} / 2")
        math(EXPR cy "${y0} + ${y} + ${h} / 2")
        string(APPEND clicks "xdotool mousemove ${cx} ${cy}\nsleep 0.7\nxdotool click 1\nsleep 0.7\n")
    endforeach()
endmacro()

# Game setup from "mainmenu_player": seat 1 computer level 2, seat 2 computer level 3,
# time limit 2, "ok2".
add_clicks(0 0 "610,303,136,118")
picture_origin(dlg_player.png px py)
add_clicks(${px} ${py} "487,187,39,45" "187,316,39,45" "226,367,39,45" "370,478,39,45"
           "437,552,160,50")
# Settings from "mainmenu_options": music off, sound louder, design 3, fast animation, "ok2".
add_clicks(0 0 "405,539,136,118")
picture_origin(dlg_settings.png sx sy)
add_clicks(${sx} ${sy} "396,118,19,28" "386,220,15,15" "340,275,19,28" "113,435,19,28"
           "316,554,160,50")

set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{NO_AT_BRIDGE} 1)
file(WRITE "${WORK}/drive.sh"
     "\"${GAME}\" -nointro -autoquit 30000 &\ngame=$!\n"
     "xdotool search --sync --name '^Hexalume$' >/dev/null\nsleep 1.5\n"
     "${clicks}wait $game\n")

function(expect_changed_settings run)
    file(SIZE "${WORK}/Settings.hls" size)
    if(NOT size EQUAL 41)
        message(FATAL_ERROR "after ${run}: Settings.hls has ${size} bytes")
    endif()
    file(READ "${WORK}/Settings.hls" bytes HEX)
    # Music off (byte 0), effects volume 60 (bytes 6..9), design 3 (11..12), speed 30
    # (14..17), time limit 2 (18..21), three seats (24..27) of kinds 2, 3 and none (28..39).
    foreach(field "0;2;00" "12;8;3c000000" "22;4;0300" "28;8;1e000000" "36;8;02000000"
                  "48;8;03000000" "56;24;020000000300000000000000")
        list(GET field 0 offset)
        list(GET field 1 length)
        list(GET field 2 expected)
        string(SUBSTRING "${bytes}" ${offset} ${length} actual)
        if(NOT actual STREQUAL expected)
            message(FATAL_ERROR "after ${run}: bytes at ${offset}/2 are ${actual}, "
                                "expected ${expected}; file: ${bytes}")
        endif()
    endforeach()
endfunction()

foreach(run "the settings dialog" "a restart")
    if(run STREQUAL "the settings dialog")
        set(command sh "${WORK}/drive.sh")
    else()
        set(command "${GAME}" -nointro -autoquit 1500)
    endif()
    execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1024x768x24 -nolisten tcp" ${command}
                    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${run}: status ${status}\nstdout: ${out}\nstderr: ${err}")
    endif()
    expect_changed_settings("${run}")
endforeach()
file(REMOVE_RECURSE "${WORK}")
