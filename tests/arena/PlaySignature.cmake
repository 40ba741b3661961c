# Plays one pinned configuration and compares the decision count and the
# SHA-256 of its log and of its saved game with the committed signature.
# Any change in play, however small, fails here until play-signature.txt is
# updated on purpose, with the reason in the commit message.
#
# -DEXE=arena -DTABLE=play-signature.txt -DNAME=row -DOUT=prefix
file(STRINGS "${TABLE}" rows REGEX "^${NAME} ")
list(LENGTH rows count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "no single row '${NAME}' in ${TABLE}")
endif()
string(REGEX MATCHALL "[^ ]+" fields "${rows}")
list(LENGTH fields width)
if(width LESS 6)
    message(FATAL_ERROR "row '${NAME}': name decisions log-sha256 save-sha256 arguments...")
endif()
list(GET fields 1 want_decisions)
list(GET fields 2 want_log)
list(GET fields 3 want_save)
list(SUBLIST fields 4 -1 args)

execute_process(COMMAND ${EXE} ${args} --log "${OUT}.log" --save "${OUT}.sav"
                RESULT_VARIABLE status OUTPUT_VARIABLE summary ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "arena ended with ${status}: ${err}")
endif()
string(REGEX MATCH "\ndecisions ([0-9]+) " _ "${summary}")
set(decisions "${CMAKE_MATCH_1}")
file(SHA256 "${OUT}.log" log)
file(SHA256 "${OUT}.sav" save)
if(NOT decisions STREQUAL want_decisions OR NOT log STREQUAL want_log
   OR NOT save STREQUAL want_save)
    string(JOIN " " joined ${args})
    message(FATAL_ERROR "play changed for '${NAME}': decisions ${decisions} (pinned "
                        "${want_decisions}), log or saved game differ.\nRow as played now:\n"
                        "${NAME} ${decisions} ${log} ${save} ${joined}")
endif()
