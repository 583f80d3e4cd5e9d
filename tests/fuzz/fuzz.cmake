# libFuzzer harnesses for outside input. The test command replays each over its seed corpus and the crash
# reproducers kept in tests/fuzz/corpus (every input once, in seconds); scripts/fuzz fuzzes with them for
# longer. With clang the harnesses are libFuzzer programs; another compiler links them to a plain main that
# feeds the same files, so every build replays the corpus.
include(CheckCXXSourceCompiles)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles(
    "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
    SNOOT_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()
if(SNOOT_HAVE_LIBFUZZER)
  # scripts/fuzz builds its own tree with the game's code instrumented for coverage, for long runs; the other
  # clang builds instrument the harnesses only.
  option(SNOOT_FUZZ_COVERAGE "Instrument the engine and the game for libFuzzer's coverage" OFF)
  if(SNOOT_FUZZ_COVERAGE)
    target_compile_options(snoot_engine PRIVATE -fsanitize=fuzzer-no-link)
    target_compile_options(snoot_game PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endif()
set(SNOOT_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/corpus)
set(SNOOT_CONTENT_DIR ${CMAKE_CURRENT_SOURCE_DIR}/content)
set(snoot_fuzz_seeds_record "")
set(snoot_fuzz_seeds_script ${SNOOT_CONTENT_DIR}/solutions)
set(snoot_fuzz_seeds_content ${SNOOT_CONTENT_DIR}/levels ${SNOOT_CONTENT_DIR}/templates)
foreach(name record script content)
  set(harness ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${name}_fuzz.cpp)
  if(SNOOT_HAVE_LIBFUZZER)
    set(target snoot_fuzz_${name})
    add_executable(${target} ${harness})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    # -runs=0: each input of the corpus once, no fuzzing, nothing written.
    set(replay_options -runs=0 -rss_limit_mb=2048)
  else()
    set(target snoot_fuzz_replay_${name})
    add_executable(${target} ${harness} ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    set(replay_options "")
  endif()
  target_link_libraries(${target} PRIVATE snoot_game)
  target_compile_definitions(${target} PRIVATE SNOOT_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME fuzz_${name}_replay
           COMMAND ${target} ${replay_options} ${SNOOT_FUZZ_CORPUS}/${name} ${snoot_fuzz_seeds_${name}})
  set_tests_properties(fuzz_${name}_replay PROPERTIES ENVIRONMENT "SNOOT_CONTENT=${SNOOT_CONTENT_DIR}")
endforeach()
