# Runs EXE twice with ARGS (a list, without --log) and requires two identical
# logs, exit status 0, and the summary's last line in its fixed form.
foreach(run a b)
    execute_process(COMMAND ${EXE} ${ARGS} --log "${OUT}.${run}.log" RESULT_VARIABLE status
                    OUTPUT_VARIABLE summary_${run} ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "run ${run} ended with ${status}: ${err}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}.a.log" "${OUT}.b.log"
                RESULT_VARIABLE differ)
if(differ)
    message(FATAL_ERROR "two runs with the same seed wrote different logs")
endif()
if(NOT summary_a MATCHES "\ndecisions [0-9]+ mean_ms [0-9]+\\.[0-9][0-9][0-9] max_ms [0-9]+\\.[0-9][0-9][0-9] p95_ms [0-9]+\\.[0-9][0-9][0-9]\n$")
    message(FATAL_ERROR "unexpected summary: ${summary_a}")
endif()
file(STRINGS "${OUT}.a.log" overs REGEX "^over ")
list(LENGTH overs count)
if(NOT count EQUAL GAMES)
    message(FATAL_ERROR "expected ${GAMES} matches, found ${count}")
endif()
message(STATUS "${summary_a}")
