# snoot render-skins draws the dog in every skin of the catalogue into a fresh folder; a check then reads the
# pictures back: one non-empty PNG per skin, nothing else.
set(SNOOT_RENDER_SKINS_DIR ${CMAKE_CURRENT_BINARY_DIR}/checks/render_skins)
add_test(NAME render_skins_folder_cleared COMMAND ${CMAKE_COMMAND} -E rm -rf ${SNOOT_RENDER_SKINS_DIR})
set_tests_properties(render_skins_folder_cleared PROPERTIES FIXTURES_SETUP render_skins_clean)
add_test(NAME render_skins_runs
         COMMAND snoot render-skins --out ${SNOOT_RENDER_SKINS_DIR} --content ${CMAKE_CURRENT_SOURCE_DIR}/content)
set_tests_properties(render_skins_runs PROPERTIES FIXTURES_REQUIRED render_skins_clean FIXTURES_SETUP render_skins)
add_test(NAME render_skins_one_picture_per_skin
         COMMAND snoot_game_tests --gtest_filter=RenderSkinsCheck.OnePicturePerSkin)
set_tests_properties(render_skins_one_picture_per_skin PROPERTIES FIXTURES_REQUIRED render_skins
    ENVIRONMENT "SNOOT_CHECK_RENDER_SKINS=${SNOOT_RENDER_SKINS_DIR};SNOOT_CHECK_CONTENT=${CMAKE_CURRENT_SOURCE_DIR}/content")
