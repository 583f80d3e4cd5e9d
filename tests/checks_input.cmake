# Bad input from outside: the command line, scripts, content and stored records.
add_test(NAME command_line_cases
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_command_line $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)
include(${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/kill/kill.cmake)
# The man page and README name every command and option of the program's own help.
add_test(NAME docs_name_every_command_and_option
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_docs $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR})
