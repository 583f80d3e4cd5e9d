# Texts in every language: the catalogue template is current with the sources, and every screen state passes
# the layout check in every shipped language, the pseudo-language and every text size. (The catalogues
# themselves are checked by ShippedCatalogues.* in the game's tests.)
add_test(NAME catalogue_template_is_current COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/make_pot --check)

set(SNOOT_CHECKED_LANGUAGES en de es fr pt_BR ru en-XA)
foreach(language ${SNOOT_CHECKED_LANGUAGES})
  foreach(size 100 125 150)
    add_test(NAME layout_check_${language}_text_${size}
             COMMAND snoot check-layout ${CMAKE_CURRENT_SOURCE_DIR}/content --language ${language} --text-size ${size})
  endforeach()
endforeach()

# The gallery in every language: the main menu, a level and the shop (and the settings) once per catalogue.
add_test(NAME gallery_in_every_language
         COMMAND snoot gallery --content ${CMAKE_CURRENT_SOURCE_DIR}/content --out ${CMAKE_CURRENT_BINARY_DIR}/checks/gallery)
