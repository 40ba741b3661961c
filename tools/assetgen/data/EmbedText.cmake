# Writes a text file into a C++ header as one raw string literal.
#   IN    the text file
#   OUT   the header to write
#   NAME  the name of the constant
file(READ "${IN}" content)
string(FIND "${content}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${IN} contains the string that ends the literal")
endif()
set(text "// Generated from ${IN}; edit that file instead.\n#pragma once\n\n")
string(APPEND text "inline constexpr const char* ${NAME} = R\"embedded(")
string(APPEND text "${content}")
string(APPEND text ")embedded\";\n")
file(WRITE "${OUT}" "${text}")
