# The check every build runs on the game folder (tools/assetgen/EnsureAssets.cmake),
# against a game folder of its own: it generates what is missing or changed, and nothing
# when everything is as the generator wrote it. Variables:
#   GENERATOR, ENSURE, WORK   the asset generator, the check, a fresh folder
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# A copy of its own, so that the test can change the generator.
file(COPY "${GENERATOR}" DESTINATION "${WORK}")
get_filename_component(name "${GENERATOR}" NAME)
set(generator "${WORK}/${name}")
set(game "${WORK}/game")

# Runs the check as the build does; `result` tells whether it generated.
function(ensure result)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DGENERATOR=${generator} -DGAME_DIR=${game}
                            -DICON=${WORK}/generated/hexalume/WindowIcon.h
                            -DSTAMP=${game}/.assets-stamp -P "${ENSURE}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the check failed (${status}):\n${out}\n${err}")
    endif()
    if(out MATCHES "Generating")
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

function(expect_run what expected)
    ensure(generated)
    if(NOT generated STREQUAL expected)
        message(FATAL_ERROR "${what}: generated ${generated}, expected ${expected}")
    endif()
endfunction()

expect_run("a new folder" TRUE)
file(GLOB backgrounds "${game}/Images/Backgrounds/*")
list(LENGTH backgrounds background_count)
file(MD5 "${game}/Data/round.txt" round_hash)
if(background_count EQUAL 0 OR NOT EXISTS "${WORK}/generated/hexalume/WindowIcon.h")
    message(FATAL_ERROR "nothing was generated")
endif()

expect_run("nothing missing" FALSE)

file(REMOVE_RECURSE "${game}/Images/Backgrounds" "${game}/Saves")
expect_run("a data folder and a writable folder missing" TRUE)
file(GLOB backgrounds "${game}/Images/Backgrounds/*")
list(LENGTH backgrounds count)
if(NOT count EQUAL background_count OR NOT IS_DIRECTORY "${game}/Saves")
    message(FATAL_ERROR "the missing folders did not come back (${count} backgrounds)")
endif()

file(APPEND "${game}/Data/round.txt" "7\n")
expect_run("a changed file" TRUE)
file(MD5 "${game}/Data/round.txt" hash)
if(NOT hash STREQUAL round_hash)
    message(FATAL_ERROR "the changed file was not written again")
endif()

file(APPEND "${generator}" "x")
expect_run("a changed generator" TRUE)
expect_run("nothing changed after that" FALSE)
file(REMOVE_RECURSE "${WORK}")
