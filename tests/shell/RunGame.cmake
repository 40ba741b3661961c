# Runs the game in a fresh working folder under its own Xvfb server and checks
# what it left behind. Variables:
#   GAME, XVFB_RUN, WORK     the program, xvfb-run, the folder to create
#   ARGS                     the game's arguments, separated by "|"
#   SETUP                    "log-is-folder", "garbage-movies", "movies" (1 s each) or
#                            "long-movies" (20 s each), both made with FFMPEG
#   INPUT                    xdotool commands separated by "|", sent one by one once
#                            the window is shown ("key Return", "click 1", ...)
#   EXPECT_RC                exit status; "nonzero" for any failure
#   EXPECT_LOG               the exact log after the first line, "~" for each space
#                            (a trailing space would not survive the command line)
#   EXPECT_STDOUT, EXPECT_STDERR   regular expressions
#   EXPECT_STDERR_LINES      exact number of lines on standard error
#   EXPECT_SETTINGS          "written" or "absent"
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "+" " " INPUT "${INPUT}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# A folder with Images/ is a game folder: the game reads and writes there, as from the
# build's game folder. These runs have no pictures at all, so it stays empty.
file(MAKE_DIRECTORY "${WORK}/Images")
foreach(folder Player Undo Highscores Saves)
    file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()

if(SETUP STREQUAL "log-is-folder")
    file(MAKE_DIRECTORY "${WORK}/logfile.txt")
elseif(SETUP STREQUAL "garbage-movies")
    file(MAKE_DIRECTORY "${WORK}/Movie")
    foreach(movie Tolo Elmwick Varn)
        file(WRITE "${WORK}/Movie/${movie}.mpg" "not a movie")
    endforeach()
elseif(SETUP MATCHES "movies$")
    set(seconds 1)
    if(SETUP STREQUAL "long-movies")
        set(seconds 20)
    endif()
    file(MAKE_DIRECTORY "${WORK}/Movie")
    foreach(movie Tolo Elmwick Varn)
        execute_process(COMMAND "${FFMPEG}" -loglevel error -y -f lavfi
                                -i "testsrc=size=320x240:rate=25" -t ${seconds} -q:v 20
                                -c:v mpeg1video -f mpeg
                                "${WORK}/Movie/${movie}.mpg"
                        RESULT_VARIABLE ffmpeg_status)
        if(NOT ffmpeg_status EQUAL 0)
            message(FATAL_ERROR "ffmpeg could not make the test movies")
        endif()
    endforeach()
endif()

set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{NO_AT_BRIDGE} 1)
set(command "${GAME}" ${ARGS})
if(DEFINED INPUT AND NOT INPUT STREQUAL "")
    # A small driver on the same display: start the game, wait for its window,
    # then send the input with pauses a loaded machine can follow.
    string(REPLACE "|" "\nsleep 0.7\nxdotool " steps "${INPUT}")
    string(REPLACE ";" " " game_line "${command}")
    file(WRITE "${WORK}/drive.sh"
         "${game_line} &\ngame=$!\n"
         "xdotool search --sync --name '^Hexalume$' >/dev/null\nsleep 1.5\n"
         "xdotool ${steps}\nwait $game\n")
    set(command sh "${WORK}/drive.sh")
endif()
execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1024x768x24 -nolisten tcp" ${command}
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)

if(EXPECT_RC STREQUAL "nonzero")
    if(status EQUAL 0)
        message(FATAL_ERROR "expected a failure, got status 0\nstdout: ${out}\nstderr: ${err}")
    endif()
elseif(NOT status STREQUAL "${EXPECT_RC}")
    message(FATAL_ERROR "expected status ${EXPECT_RC}, got ${status}\nstdout: ${out}\nstderr: ${err}")
endif()

if(DEFINED EXPECT_LOG)
    file(READ "${WORK}/logfile.txt" log)
    string(REPLACE "~" " " EXPECT_LOG "${EXPECT_LOG}")
    # The password is never written: the log shows a mask in its place.
    set(shown)
    set(mask_next FALSE)
    foreach(argument IN LISTS ARGS)
        if(mask_next)
            if(log MATCHES "${argument}")
                message(FATAL_ERROR "the password reached the log:\n${log}")
            endif()
            set(argument "********")
            set(mask_next FALSE)
        elseif(argument STREQUAL "-password")
            set(mask_next TRUE)
        endif()
        list(APPEND shown "${argument}")
    endforeach()
    string(REPLACE ";" " " joined "${shown}")
    if(joined STREQUAL "")
        set(expected "${GAME} \n${EXPECT_LOG}")
    else()
        set(expected "${GAME} ${joined} \n${EXPECT_LOG}")
    endif()
    if(NOT log STREQUAL expected)
        message(FATAL_ERROR "log differs:\n[${log}]\nexpected:\n[${expected}]")
    endif()
endif()
if(DEFINED EXPECT_STDOUT AND NOT out MATCHES "${EXPECT_STDOUT}")
    message(FATAL_ERROR "stdout does not match ${EXPECT_STDOUT}:\n${out}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
    message(FATAL_ERROR "stderr does not match ${EXPECT_STDERR}:\n${err}")
endif()
if(DEFINED EXPECT_STDERR_LINES)
    string(REGEX MATCHALL "\n" lines "${err}")
    list(LENGTH lines count)
    if(NOT count EQUAL EXPECT_STDERR_LINES)
        message(FATAL_ERROR "expected ${EXPECT_STDERR_LINES} lines on stderr, got:\n${err}")
    endif()
endif()
if(EXPECT_SETTINGS STREQUAL "written")
    file(SIZE "${WORK}/Settings.hls" size)
    if(NOT size EQUAL 41)
        message(FATAL_ERROR "Settings.hls has ${size} bytes")
    endif()
elseif(EXPECT_SETTINGS STREQUAL "absent" AND EXISTS "${WORK}/Settings.hls")
    message(FATAL_ERROR "Settings.hls was written")
endif()
file(REMOVE_RECURSE "${WORK}")
