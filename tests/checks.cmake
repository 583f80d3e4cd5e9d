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
  # A screen tall enough for the 540x960 window: a first window is fitted to 90 % of the display's height.
  set(SNOOT_XVFB_SCREEN "-screen 0 1280x1200x24")
  add_test(NAME demo_window_under_xvfb
           COMMAND ${XVFB_RUN} -a -s ${SNOOT_XVFB_SCREEN} $<TARGET_FILE:snoot> --content ${CMAKE_CURRENT_SOURCE_DIR}/content
                   --scene scenes/demo.json --script ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/demo/window.txt
                   --events window_events.jsonl
           WORKING_DIRECTORY ${SNOOT_CHECKS_DIR})
  set_tests_properties(demo_window_under_xvfb PROPERTIES FIXTURES_SETUP demo_window ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  add_test(NAME demo_window_shows_the_click
           COMMAND snoot_engine_tests --gtest_filter=FrameCheck.WindowShowsTheClick)
  set_tests_properties(demo_window_shows_the_click PROPERTIES FIXTURES_REQUIRED demo_window
      ENVIRONMENT "SNOOT_CHECK_WINDOW=${SNOOT_CHECKS_DIR}/demo_window.png;SNOOT_CHECK_WINDOW_EVENTS=${SNOOT_CHECKS_DIR}/window_events.jsonl;SNOOT_CHECK_REFERENCE=${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/demo/reference.png")
  # The first level played in the real window from start-up, then Next: the second level's gameplay must
  # look as a headless run of it shows at the same moment.
  # A fresh progress file each time, so Play always starts the first level. Fixed steps, so the frame it shows
  # does not hang on how busy the machine is.
  add_test(NAME levels_window_under_xvfb
           COMMAND sh -c "rm -f level_window_prefs.db && exec \"$0\" -a \"$@\""
                   ${XVFB_RUN} -s ${SNOOT_XVFB_SCREEN} $<TARGET_FILE:snoot> --fixed-step --prefs level_window_prefs.db --content ${CMAKE_CURRENT_SOURCE_DIR}/content
                   --script ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/levels/window_first_level.txt
                   --events level_window_events.jsonl
           WORKING_DIRECTORY ${SNOOT_CHECKS_DIR})
  # A second game on one store is refused while the first keeps its win; signals and a lost display close the
  # game with its final save.
  add_test(NAME game_closes_with_its_progress
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_game_closes ${XVFB_RUN} $<TARGET_FILE:snoot>
                   ${CMAKE_CURRENT_SOURCE_DIR}/content ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/levels/window_first_level.txt)
  add_test(NAME record_in_the_window_replays_headless
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_record_replay ${XVFB_RUN} $<TARGET_FILE:snoot>
                   ${CMAKE_CURRENT_SOURCE_DIR}/content ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/levels/window_first_level.txt)
  set_tests_properties(levels_window_under_xvfb PROPERTIES FIXTURES_SETUP level_window ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  add_test(NAME levels_second_level_headless
           COMMAND snoot --headless --level 1 --content ${CMAKE_CURRENT_SOURCE_DIR}/content
                   --script ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/levels/headless_second_level.txt
           WORKING_DIRECTORY ${SNOOT_CHECKS_DIR})
  set_tests_properties(levels_second_level_headless PROPERTIES FIXTURES_SETUP level_window)
  add_test(NAME levels_window_shows_the_second_level
           COMMAND snoot_game_tests --gtest_filter=LevelWindowCheck.*)
  # The levels menu pressed in the real window: every cell of the shipped list and every cell of a list three
  # times longer (in two halves, so they run side by side).
  foreach(range "1;1;end" "3;1;mid" "3;mid+1;end")
    list(GET range 0 repeat)
    list(GET range 1 first)
    list(GET range 2 last)
    string(REPLACE "+" "plus" name "${repeat}x_${first}_${last}")
    string(REPLACE "-" "minus" name "${name}")
    add_test(NAME levels_menu_window_cells_${name}
             COMMAND ${XVFB_RUN} -a ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_levels_window $<TARGET_FILE:snoot>
                     ${CMAKE_CURRENT_SOURCE_DIR}/content ${repeat} ${first} ${last})
    # After the first-level window run: that one plays in real time and must not share the machine with these.
    set_tests_properties(levels_menu_window_cells_${name} PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy" FIXTURES_REQUIRED level_window)
  endforeach()
  set_tests_properties(levels_window_shows_the_second_level PROPERTIES FIXTURES_REQUIRED level_window
      ENVIRONMENT "SNOOT_CHECK_LEVEL_WINDOW=${SNOOT_CHECKS_DIR}/level_window.png;SNOOT_CHECK_LEVEL_HEADLESS=${SNOOT_CHECKS_DIR}/level_headless.png;SNOOT_CHECK_LEVEL_EVENTS=${SNOOT_CHECKS_DIR}/level_window_events.jsonl")
endif()

# The install into a temporary prefix, played headless from elsewhere, its desktop files validated.
add_test(NAME install_plays_headless
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_install ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
if(XVFB_RUN)
  # The road from start-up through level 1 to the next level by keys alone, in the real window.
  add_test(NAME keyboard_road_in_the_window
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_keyboard_road_window ${XVFB_RUN} $<TARGET_FILE:snoot>
                   ${CMAKE_CURRENT_SOURCE_DIR}/content ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/desktop/keyboard_road.txt)
  # F11 and Alt+Return toggle fullscreen; a lost focus pauses and mutes, a regained one resumes.
  add_test(NAME window_fullscreen_and_focus
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_window_desktop $<TARGET_FILE:snoot>
                   ${CMAKE_CURRENT_SOURCE_DIR}/content ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/desktop/window.txt
           WORKING_DIRECTORY ${SNOOT_CHECKS_DIR})
endif()
# Without a display the game says so and stops, instead of drawing into an invisible window for ever.
add_test(NAME window_without_display_says_so
         COMMAND sh -c "out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \"$0\" --prefs no_display_prefs.db 2>&1); \
                        code=$?; echo \"$out\"; [ $code -eq 1 ] && echo \"$out\" | grep -qx \"snoot: cannot open a window (no display); use --headless or snoot demo\""
                 $<TARGET_FILE:snoot>
         WORKING_DIRECTORY ${SNOOT_CHECKS_DIR})
set_tests_properties(window_without_display_says_so PROPERTIES TIMEOUT 60 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
# The display is looked at before the sound device: without one, the mixer is never even loaded, so no sound
# system's noise comes before the one line that says why.
add_test(NAME window_without_display_opens_no_sound
         COMMAND sh -c "out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LD_DEBUG=files \"$0\" --prefs no_sound_prefs.db 2>&1); \
                        echo \"$out\" | grep -q 'file=libSDL2-2' && ! echo \"$out\" | grep 'file=libSDL2_mixer'"
                 $<TARGET_FILE:snoot>
         WORKING_DIRECTORY ${SNOOT_CHECKS_DIR})
set_tests_properties(window_without_display_opens_no_sound PROPERTIES TIMEOUT 60)
# A headless run to the main menu maps neither SDL nor the mixer: each is opened on the first call into it,
# and a headless run makes none (the loader's own list of the files it maps shows cairo, so it is read).
add_test(NAME headless_start_maps_no_sdl
         COMMAND sh -c "out=$(LD_DEBUG=files \"$0\" --headless --until 1.5 2>&1) || exit 1; \
                        echo \"$out\" | grep -q 'file=libcairo' && ! echo \"$out\" | grep 'file=libSDL2'"
                 $<TARGET_FILE:snoot>)
set_tests_properties(headless_start_maps_no_sdl PROPERTIES TIMEOUT 60)
add_test(NAME layers_are_kept COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layers)
add_test(NAME layers_check_refuses_probes COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers/check_layers_probe)
include(${CMAKE_CURRENT_LIST_DIR}/checks_render.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/checks_input.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/checks_locale.cmake)
# A level's recorded solution writes its screenshots only inside demo's output folder, and none in verify.
add_test(NAME content_scripts_write_inside_the_output_folder
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_content_screenshots $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)
add_test(NAME content_typo_is_refused
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_validate_typo $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)

add_test(NAME level_authoring
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_level_authoring $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)

add_test(NAME readme_example_validates
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_readme_example $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)

# The level tools play thousands of runs: in the release build only (under the sanitizers they would take
# many minutes; a short search still runs there, so the worker processes are checked too).
if(NOT SNOOT_SANITIZE)
  add_test(NAME solve_a_new_level
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_solve_new_level $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)
  # Simple inputs on every shipped level: no level is won by idling or one press, none gets stuck.
  # A level that one push leaves stuck is named by explore.
  add_test(NAME explore_names_a_stuck_level
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_explore_stuck $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)
  # A narrow straight push and a wide bent push that win small levels are both named.
  add_test(NAME explore_finds_one_press_wins
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_explore_one_press $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)
  # The list in eight parts of five, so that they share the cores with the other tests; each plays a few
  # thousand one-press inputs per level (about six seconds a level on two cores).
  foreach(part RANGE 0 7)
    math(EXPR first "${part} * 5")
    math(EXPR last "${first} + 4")
    if(part EQUAL 7)
      set(last 100000)
    endif()
    add_test(NAME levels_explore_from_${first}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_explore_levels $<TARGET_FILE:snoot>
                     ${CMAKE_CURRENT_SOURCE_DIR}/content 2 ${first} ${last})
    set_tests_properties(levels_explore_from_${first} PROPERTIES TIMEOUT 1200)
  endforeach()
  # solve --bypass finds a win that skips a required rod, and verify refuses such a recorded win.
  add_test(NAME required_steps_are_checked
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_required_steps $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)
  # No shipped level is won leaving out a step it names as required (600 attempts of the solver each).
  add_test(NAME levels_not_bypassed
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_bypass_levels $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content 2 600)
  set_tests_properties(levels_not_bypassed PROPERTIES TIMEOUT 1200)
else()
  add_test(NAME solve_level_one_briefly
           COMMAND snoot solve 0 --content ${CMAKE_CURRENT_SOURCE_DIR}/content --seconds 120 --jobs 2)
endif()

# The tolerance of a win: a long push forgives every nudge, a release on the exact frame does not.
add_test(NAME tolerance_tells_a_wide_window_from_a_frame_exact_one
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_tolerance $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)

# The layout check must name a button moved over another on a copy of the content.
add_test(NAME layout_check_names_a_covered_button
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layout_broken $<TARGET_FILE:snoot> ${CMAKE_CURRENT_SOURCE_DIR}/content)

# Every level's recorded solutions replayed headless: each win script wins, each lose script loses.
add_test(NAME levels_verify COMMAND snoot verify --content ${CMAKE_CURRENT_SOURCE_DIR}/content)

# Every screen state of the shipped game, checked for off-screen, overlapping, covered or overflowing elements.
add_test(NAME layout_check_passes_on_the_shipped_game
         COMMAND snoot check-layout ${CMAKE_CURRENT_SOURCE_DIR}/content)
# And on screens of other shapes: a handheld's and a desktop's landscape, an ultra-tall phone, a square window
# (and the portrait reference named as a size). Each run is a fraction of a second.
foreach(size 1080x1920 1280x800 1920x1080 1080x2520 1000x1000)
  add_test(NAME layout_check_passes_at_${size}
           COMMAND snoot check-layout ${CMAKE_CURRENT_SOURCE_DIR}/content --size ${size})
endforeach()
# A size that is no screen is refused with a word on what was wrong, before anything runs.
foreach(size 1280 0x800 1280x 12x9999 1280x800x2 -1280x800)
  add_test(NAME size_option_refuses_${size} COMMAND snoot check-layout --size=${size})
  set_tests_properties(size_option_refuses_${size} PROPERTIES
      PASS_REGULAR_EXPRESSION "--size: needs WIDTHxHEIGHT in whole pixels")
endforeach()

# A player's build (tests off) configures with GoogleTest and Google Benchmark hidden; scripts/check_builds
# builds it in full, and the Debian-flags and clang builds, outside the test command.
add_test(NAME player_build_needs_no_test_libraries COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_builds player-configure)
