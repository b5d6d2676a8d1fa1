# Helpers that keep each folder's CMakeLists short: a library is every .cpp below
# its folder, a test program every .cpp below its test folder.

function(ymb_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# ymb_add_library(NAME DIR <dir> [EXCLUDE <regex>] [PUBLIC libs...] [PRIVATE libs...])
function(ymb_add_library name)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "PUBLIC;PRIVATE" ${ARGN})
  ymb_glob_sources(sources "${ARG_DIR}")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# ymb_precompile_standard_headers(TARGET [headers...])
# Most files of the larger libraries reach the same standard headers through
# the project's own; precompiled once for the target they take a third to a
# half off each file's compile under the sanitizers. Standard headers only, so
# a file still has to name the project headers it uses. Without a list, the
# set the game and the shell have in common.
# Not in the fuzz build: clang's precompiled header is named on the command
# line by its absolute path in the build folder, which the compiler cache
# cannot make relative, so a fresh clone's build missed the cache for every
# object built on it. Without it each object costs more to compile once (1.8
# times for a game file) and is then found by every clone.
set(YMB_STANDARD_HEADERS <algorithm> <array> <cmath> <cstdarg> <cstddef> <cstdint> <cstdio> <cstring>
  <functional> <map> <memory> <optional> <set> <span> <string> <string_view> <utility> <vector>)
function(ymb_precompile_standard_headers name)
  if(YMB_FUZZ)
    return()
  endif()
  set(headers ${ARGN})
  if(NOT headers)
    set(headers ${YMB_STANDARD_HEADERS})
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# ymb_add_test(NAME DIR <dirs...> LIBS <libs...> [NO_LEAK_CHECK] [FRESH_GAME_STATE]
#              [OWN_PRECOMPILED_HEADER] [OPTIMISED] [EXCLUDE <regex>] [SHARDS <n>] [COST <n>])
# A GoogleTest program of every .cpp below the folders, run headless by CTest
# as a few shuffled shards (ymb_add_test_shards). The GoogleTest headers come
# precompiled once for all programs; a program whose libraries bring flags
# that change them (SDL's -D_REENTRANT) needs OWN_PRECOMPILED_HEADER.
#
# Under the sanitizers a test program's own code compiles unoptimised
# (YMB_TEST_CODE_OPTIONS): generating the optimised, instrumented code of
# the test bodies was nine tenths of a test file's compile, and -O0 takes two
# thirds off it, while the code under test keeps its flags in its libraries.
# OPTIMISED keeps the build's level for a program that spends its run in its
# own code or in the templates and inline functions it instantiates (the
# whole-game runs: the linker may keep the program's copy of an inline
# function for the library's calls too); it compiles its own precompiled
# header.
#
# COST is what CTest reads to start the longest shards first on a fresh
# build, which has no timings of its own yet (by default a shard's share of
# the program's files): a program whose shards run longest starts first, so
# that the short ones fill the other cores while they run instead of leaving
# one shard to run on alone at the end.
function(ymb_add_test name)
  cmake_parse_arguments(ARG "NO_LEAK_CHECK;FRESH_GAME_STATE;OWN_PRECOMPILED_HEADER;OPTIMISED" "EXCLUDE;SHARDS;COST"
                        "DIR;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIR})
    ymb_glob_sources(found "${dir}")
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Test files compile sixteen to a unit: each pays the headers and the
  # template instantiations once per batch instead of once per file (sixteen
  # took a quarter off the compile of two batches of eight). A test file's
  # own names (in its anonymous namespace) must therefore not clash with
  # another test file's; shared helpers belong in the folder's fixture header.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  if(NOT ARG_OPTIMISED)
    target_compile_options(${name} PRIVATE ${YMB_TEST_CODE_OPTIONS})
  endif()
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  # The support objects are built once for all programs (tests/CMakeLists.txt).
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ymb_test_main)
  if(ARG_FRESH_GAME_STATE)
    target_link_libraries(${name} PRIVATE ymb_test_fresh_game_state)
  endif()
  if(ARG_NO_LEAK_CHECK)
    target_link_libraries(${name} PRIVATE ymb_test_no_leak_check)
  endif()
  if(ARG_OWN_PRECOMPILED_HEADER OR (ARG_OPTIMISED AND YMB_TEST_CODE_OPTIONS))
    target_precompile_headers(${name} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
  else()
    target_precompile_headers(${name} REUSE_FROM ymb_test_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    YMB_SOURCE_DIR="${PROJECT_SOURCE_DIR}" YMB_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 3)
  endif()
  list(LENGTH sources file_count)
  math(EXPR cost "(${file_count} + ${ARG_SHARDS} - 1) / ${ARG_SHARDS}")
  if(ARG_COST)
    set(cost ${ARG_COST})
  endif()
  ymb_add_test_shards(${name} ${ARG_SHARDS} ${cost})
endfunction()

# ymb_add_test_shards(PROGRAM COUNT COST)
# One CTest test per shard, named PROGRAM.shard_I_of_COUNT. The program deals
# its tests to the shards by whole source files and the run's seed
# (GTEST_RANDOM_SEED, else the day of the year) and shuffles each shard, so
# the shards together run every test once, in an order that changes daily.
# The cost (ymb_add_test's COST) lets CTest start the long shards first.
function(ymb_add_test_shards name count cost)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    set(test "${name}.shard_${index}_of_${count}")
    add_test(NAME ${test} COMMAND ${name} WORKING_DIRECTORY "${PROJECT_BINARY_DIR}")
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${index};GTEST_SHUFFLE=1"
      COST ${cost} TIMEOUT 1800 LABELS ${name})
  endforeach()
endfunction()

# ymb_add_fuzz_target(NAME SOURCE <file> LIBS <libs...> CORPUS <dir>)
# With YMB_FUZZ the target is a libFuzzer binary; otherwise a program that feeds
# every file of the saved corpus to the same entry point, run as a test.
function(ymb_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  if(YMB_FUZZ)
    add_executable(${name} ${ARG_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets ${name})
  else()
    add_executable(${name} ${ARG_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ymb_fuzz_corpus_replay)
    # As a test program's: a replayer's run is the code under test, in its
    # libraries (a corpus takes a second or two of processor time either way).
    target_compile_options(${name} PRIVATE ${YMB_TEST_CODE_OPTIONS})
    if(YMB_TESTS)
      add_test(NAME fuzz_corpus.${name} COMMAND ${name} "${ARG_CORPUS}")
    endif()
  endif()
  # fuzz/ for the helpers the targets share, tests/ for the stand-ins they
  # share with the tests (support/: a recording resource loader, bytes in memory)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/fuzz"
                             "${PROJECT_SOURCE_DIR}/tests")
endfunction()

# ymb_add_benchmark(NAME SOURCES <files...> LIBS <libs...>)
function(ymb_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# ymb_compiled_targets(OUT DIR): the programs and libraries defined in DIR and
# the folders below it that the default build makes.
function(ymb_compiled_targets out dir)
  set(found)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$" AND NOT excluded)
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    ymb_compiled_targets(below "${child}")
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(ymb_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(dir ${children})
    if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory("${dir}")
    endif()
  endforeach()
endfunction()
