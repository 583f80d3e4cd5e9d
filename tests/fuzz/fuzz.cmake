# libFuzzer harnesses for outside input, built in the clang sanitizer configuration (whose code is already
# instrumented for coverage). Each runs briefly in the test command over its seed corpus; scripts/fuzz runs
# them for longer. A crash reproducer is written into the harness's corpus folder, to be kept there.
if(SNOOT_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # scripts/fuzz builds its own tree with the game's code instrumented for coverage, for long runs; the
  # sanitizer build of the test command instruments the harnesses only.
  option(SNOOT_FUZZ_COVERAGE "Instrument the engine and the game for libFuzzer's coverage" OFF)
  if(SNOOT_FUZZ_COVERAGE)
    target_compile_options(snoot_engine PRIVATE -fsanitize=fuzzer-no-link)
    target_compile_options(snoot_game PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  set(SNOOT_FUZZ_SECONDS 8 CACHE STRING "seconds each fuzz harness runs in the test command")
  set(SNOOT_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/corpus)
  set(SNOOT_CONTENT_DIR ${CMAKE_CURRENT_SOURCE_DIR}/content)
  set(snoot_fuzz_seeds_record "")
  set(snoot_fuzz_seeds_script ${SNOOT_CONTENT_DIR}/solutions)
  set(snoot_fuzz_seeds_content ${SNOOT_CONTENT_DIR}/levels ${SNOOT_CONTENT_DIR}/templates)
  foreach(name record script content)
    add_executable(snoot_fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${name}_fuzz.cpp)
    target_link_libraries(snoot_fuzz_${name} PRIVATE snoot_game)
    target_compile_definitions(snoot_fuzz_${name} PRIVATE SNOOT_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    target_compile_options(snoot_fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(snoot_fuzz_${name} PRIVATE -fsanitize=fuzzer)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz_corpus/${name})
    add_test(NAME fuzz_${name}
             COMMAND snoot_fuzz_${name} -max_total_time=${SNOOT_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                     -print_final_stats=1 -artifact_prefix=${SNOOT_FUZZ_CORPUS}/${name}/crash-
                     ${CMAKE_BINARY_DIR}/fuzz_corpus/${name} ${SNOOT_FUZZ_CORPUS}/${name} ${snoot_fuzz_seeds_${name}})
    set_tests_properties(fuzz_${name} PROPERTIES ENVIRONMENT "SNOOT_CONTENT=${SNOOT_CONTENT_DIR}")
  endforeach()
endif()
