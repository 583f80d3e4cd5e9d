# The browser build (scripts/build web, emscripten): the game is packed into build/web as snoot.html, .js, .wasm and .data (content and fonts), with the page's
# manifest, icons and service worker; snoot-node.js is the same program for Node, for the tests and tools.
find_program(SNOOT_NODE_EXE node REQUIRED)
# Node 20's fetch cannot load a local .wasm the way this emscripten asks for it.
set(SNOOT_NODE ${SNOOT_NODE_EXE} --no-experimental-fetch --stack-size=8192)

# The game's content reader catches the JSON library's exceptions.
set(SNOOT_WEB_COMPILE -fexceptions)
add_compile_options(${SNOOT_WEB_COMPILE})
set(SNOOT_WEB_LINK
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=8MB
  # cairo 1.16 calls a few functions through pointers of another type, which wasm traps on.
  -sEMULATE_FUNCTION_POINTER_CASTS=1
  # (which wraps every function; the tests' mocks have functions of more parameters than it allows at first)
  "-sBINARYEN_EXTRA_PASSES=--pass-arg=max-func-params@32"
  # SDL 2.26's audio and timers need these helpers of the runtime, which 3.1.6 leaves out by default.
  # (read from a file: a "$" on the command line does not survive make)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json)

# Links `target` as a program for Node that sees the real file system (tests, tools).
function(snoot_web_test_target target)
  target_compile_options(${target} PRIVATE ${SNOOT_WEB_COMPILE})
  target_link_options(${target} PRIVATE ${SNOOT_WEB_LINK} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
endfunction()

# The page, and the same program for Node.
function(snoot_web_page target)
  target_compile_definitions(${target} PRIVATE SNOOT_CONTENT_FROM_BIN="../share/snoot"
                                               SNOOT_ICON_FROM_BIN="../share/snoot/icon.png")
  target_compile_options(${target} PRIVATE ${SNOOT_WEB_COMPILE})
  set(src ${CMAKE_CURRENT_SOURCE_DIR})
  set(font /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE ${SNOOT_WEB_LINK}
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=[FS,ENV]"
    "SHELL:--shell-file ${src}/web/shell.html" "SHELL:--pre-js ${src}/web/pre.js"
    # (SHELL: keeps CMake from folding the repeated option into one)
    "SHELL:--preload-file ${src}/content@/content"
    "SHELL:--preload-file ${font}/DejaVuSans.ttf@${font}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font}/DejaVuSans-Bold.ttf@${font}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${src}/web/shell.html ${src}/web/pre.js)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${src}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content})

  get_target_property(sources ${target} SOURCES)
  add_executable(${target}-node ${sources})
  get_target_property(libs ${target} LINK_LIBRARIES)
  target_link_libraries(${target}-node PRIVATE ${libs})
  snoot_folder_include(${target}-node PRIVATE app)
  get_target_property(defs ${target} COMPILE_DEFINITIONS)
  target_compile_definitions(${target}-node PRIVATE ${defs})
  snoot_web_test_target(${target}-node)
  set_target_properties(${target}-node PROPERTIES SUFFIX ".js")

  # The page's other files: the manifest, the service worker (its cache named after the build, so a new
  # build replaces the old files), and the icons the game draws of itself.
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(
    OUTPUT ${out}/icons/512x512/apps/io.snoot.Snoot.png
    COMMAND ${SNOOT_NODE} $<TARGET_FILE:${target}-node> render-icons --out ${out}/icons --content ${src}/content
            > ${out}/icons.log
    DEPENDS ${target}-node ${content}
    COMMENT "Drawing the page's icons")
  add_custom_command(
    OUTPUT ${out}/manifest.webmanifest ${out}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DSRC=${src}/web -DOUT=${out} -P ${src}/web/page_files.cmake
    DEPENDS ${target} ${src}/web/manifest.webmanifest ${src}/web/service-worker.js ${src}/web/page_files.cmake
            ${out}/icons/512x512/apps/io.snoot.Snoot.png
    COMMENT "Writing the page's manifest and service worker")
  add_custom_target(${target}_page ALL DEPENDS ${out}/manifest.webmanifest ${out}/service-worker.js)
endfunction()
