# Cuts arena matches of fixed seeds at several points (--stop-after with
# --save) and continues each saved game with --load: every continuation must
# end with status 0 and a log that ends with the over line and one result line
# per seat. Then a saved game with a byte after its record and a file that is
# no saved game must be refused with status 1 and one line on stderr.
set(configs "--seats 1" "--seats 3,1" "--seats 2,3,1" "--seats 1,2,3,3"
            "--seats 3,3,2,1 --team")
set(seat_counts 1 2 3 4 4)
foreach(index RANGE 4)
    list(GET configs ${index} config)
    list(GET seat_counts ${index} seats)
    separate_arguments(args UNIX_COMMAND "${config}")
    foreach(cut 1 4 9 20 37)
        execute_process(COMMAND ${EXE} ${args} --seed 7 --stop-after ${cut} --save "${OUT}.hls"
                        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${config} cut after ${cut}: status ${status}: ${err}")
        endif()
        execute_process(COMMAND ${EXE} --load "${OUT}.hls" --seed 8 --log "${OUT}.log"
                        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${config} continued after ${cut}: status ${status}: ${err}")
        endif()
        file(STRINGS "${OUT}.log" lines)
        list(LENGTH lines count)
        math(EXPR over_index "${count} - ${seats} - 1")
        list(GET lines ${over_index} over)
        list(GET lines -1 last)
        math(EXPR last_seat "${seats} - 1")
        if(NOT over MATCHES "^over [0-9]+$" OR NOT last MATCHES "^result ${last_seat} ")
            message(FATAL_ERROR "${config} continued after ${cut}: log ends '${over}' ... '${last}'")
        endif()
    endforeach()
endforeach()

file(APPEND "${OUT}.hls" "x")
file(WRITE "${OUT}.txt" "not a saved game\n")
foreach(file "${OUT}.hls" "${OUT}.txt")
    execute_process(COMMAND ${EXE} --load "${file}" RESULT_VARIABLE status OUTPUT_QUIET
                    ERROR_VARIABLE err)
    string(REGEX MATCHALL "\n" breaks "${err}")
    list(LENGTH breaks lines)
    if(NOT status EQUAL 1 OR NOT lines EQUAL 1)
        message(FATAL_ERROR "${file}: status ${status}, stderr '${err}'")
    endif()
endforeach()
