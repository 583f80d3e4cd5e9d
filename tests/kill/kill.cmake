# The kill test: a long headless run on a real progress store, killed at random moments (scripts/kill_test
# runs it with many more kills).
add_executable(snoot_kill_test
  ${CMAKE_CURRENT_LIST_DIR}/kill_run.cpp ${CMAKE_CURRENT_LIST_DIR}/game_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_order.cpp ${CMAKE_CURRENT_LIST_DIR}/store_check.cpp)
target_link_libraries(snoot_kill_test PRIVATE snoot_game PkgConfig::SQLITE3)
# The sanitizer build plays ten times slower: a few kills there, to see the checked game start on killed stores.
if(SNOOT_SANITIZE)
  set(snoot_kill_test_kills 4)
else()
  set(snoot_kill_test_kills 24)
endif()
add_test(NAME kill_test
         COMMAND snoot_kill_test --snoot $<TARGET_FILE:snoot> --content ${CMAKE_CURRENT_SOURCE_DIR}/content
                 --script ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/kill/long_run.txt --kills ${snoot_kill_test_kills})

add_executable(snoot_kill_checks_tests ${CMAKE_CURRENT_LIST_DIR}/kill_checks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_order.cpp ${CMAKE_CURRENT_LIST_DIR}/store_check.cpp)
target_link_libraries(snoot_kill_checks_tests PRIVATE snoot_game PkgConfig::SQLITE3 GTest::gtest GTest::gtest_main)
gtest_discover_tests(snoot_kill_checks_tests DISCOVERY_TIMEOUT 60)
