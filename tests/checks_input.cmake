# Bad input from outside: the command line, scripts, content and stored records.
add_test(NAME command_line_cases
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_command_line $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)
include(${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/kill/kill.cmake)
