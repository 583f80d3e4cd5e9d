# The browser build's checks: under Node the game's own tools (validate, verify) on the wasm build, and the page
# in headless Chromium emulating a phone (web/tests/page_test.cjs).
set(SNOOT_WEB_CHECKS ${CMAKE_CURRENT_BINARY_DIR}/checks)
file(MAKE_DIRECTORY ${SNOOT_WEB_CHECKS})
set(content ${CMAKE_CURRENT_SOURCE_DIR}/content)
add_test(NAME web_content_validates COMMAND ${SNOOT_NODE} $<TARGET_FILE:snoot-node> validate ${content})
add_test(NAME web_levels_verify COMMAND ${SNOOT_NODE} $<TARGET_FILE:snoot-node> verify --content ${content})

# The native program draws the menu the page is compared with; without one (a browser build on its own) the
# wasm program draws it headless under Node, which shares the page's pixman but not the window.
set(SNOOT_NATIVE_EXE "" CACHE FILEPATH "the native snoot whose headless menu frame the page is compared with")
if(SNOOT_NATIVE_EXE)
  set(reference_cmd ${SNOOT_NATIVE_EXE})
else()
  set(reference_cmd ${SNOOT_NODE} $<TARGET_FILE:snoot-node>)
endif()
add_test(NAME web_menu_reference
         COMMAND ${reference_cmd} --headless --content ${content}
                 --script ${CMAKE_CURRENT_SOURCE_DIR}/web/tests/menu_frame.txt
         WORKING_DIRECTORY ${SNOOT_WEB_CHECKS})
set_tests_properties(web_menu_reference PROPERTIES FIXTURES_SETUP web_menu ENVIRONMENT "SDL_AUDIODRIVER=dummy")

set(SNOOT_WEB_NODE_MODULES "" CACHE PATH "node_modules holding playwright-core (scripts/setup installs it)")
find_program(SNOOT_CHROMIUM NAMES chromium chromium-browser)
if(SNOOT_WEB_NODE_MODULES AND SNOOT_CHROMIUM)
  add_test(NAME web_page_in_chromium
           COMMAND ${SNOOT_NODE_EXE} ${CMAKE_CURRENT_SOURCE_DIR}/web/tests/page_test.cjs
                   --page ${CMAKE_CURRENT_BINARY_DIR} --chromium ${SNOOT_CHROMIUM}
                   --menu ${SNOOT_WEB_CHECKS}/web_menu.png
                   --solution ${content}/solutions/level00.win.txt --out ${SNOOT_WEB_CHECKS}
           WORKING_DIRECTORY ${SNOOT_WEB_CHECKS})
  set_tests_properties(web_page_in_chromium PROPERTIES FIXTURES_REQUIRED web_menu
      ENVIRONMENT "NODE_PATH=${SNOOT_WEB_NODE_MODULES}" TIMEOUT 600)
else()
  message(WARNING "no playwright-core or no chromium: the page is not tested in a browser (run scripts/setup)")
endif()
