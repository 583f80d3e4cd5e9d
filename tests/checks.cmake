# Checks that run the snoot executable itself: content validation, the demo frame against its reference
# picture, and the real window under a virtual X server.
set(SNOOT_CHECKS_DIR ${CMAKE_CURRENT_BINARY_DIR}/checks)
file(MAKE_DIRECTORY ${SNOOT_CHECKS_DIR})

add_test(NAME content_validates COMMAND snoot validate ${CMAKE_CURRENT_SOURCE_DIR}/content)

add_test(NAME demo_frame_headless
         COMMAND snoot --headless --content ${CMAKE_CURRENT_SOURCE_DIR}/content --scene scenes/demo.json
                 --script ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/demo/frame.txt --events demo_events.jsonl
         WORKING_DIRECTORY ${SNOOT_CHECKS_DIR})
set_tests_properties(demo_frame_headless PROPERTIES FIXTURES_SETUP demo_frame)
add_test(NAME demo_frame_matches_reference
         COMMAND snoot_engine_tests --gtest_filter=FrameCheck.DemoFrameMatchesReference)
set_tests_properties(demo_frame_matches_reference PROPERTIES FIXTURES_REQUIRED demo_frame
    ENVIRONMENT "SNOOT_CHECK_FRAME=${SNOOT_CHECKS_DIR}/demo_frame.png;SNOOT_CHECK_REFERENCE=${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/demo/reference.png")

find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME demo_window_under_xvfb
           COMMAND ${XVFB_RUN} -a $<TARGET_FILE:snoot> --content ${CMAKE_CURRENT_SOURCE_DIR}/content
                   --scene scenes/demo.json --script ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/demo/window.txt
                   --events window_events.jsonl
           WORKING_DIRECTORY ${SNOOT_CHECKS_DIR})
  set_tests_properties(demo_window_under_xvfb PROPERTIES FIXTURES_SETUP demo_window ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  add_test(NAME demo_window_shows_the_click
           COMMAND snoot_engine_tests --gtest_filter=FrameCheck.WindowShowsTheClick)
  set_tests_properties(demo_window_shows_the_click PROPERTIES FIXTURES_REQUIRED demo_window
      ENVIRONMENT "SNOOT_CHECK_WINDOW=${SNOOT_CHECKS_DIR}/demo_window.png;SNOOT_CHECK_WINDOW_EVENTS=${SNOOT_CHECKS_DIR}/window_events.jsonl;SNOOT_CHECK_REFERENCE=${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/demo/reference.png")
endif()

add_test(NAME layers_are_kept COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layers)
include(${CMAKE_CURRENT_LIST_DIR}/checks_render.cmake)
add_test(NAME content_typo_is_refused
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_validate_typo $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)

# Every level's recorded solutions replayed headless: each win script wins, each lose script loses.
add_test(NAME levels_verify COMMAND snoot verify --content ${CMAKE_CURRENT_SOURCE_DIR}/content)
