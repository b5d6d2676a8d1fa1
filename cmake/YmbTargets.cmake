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

# ymb_add_test(NAME DIR <dir> LIBS <libs...> [ENVIRONMENT <k=v...>] [EXCLUDE <regex>])
# Every GoogleTest case becomes one CTest test, run headless.
function(ymb_add_test name)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "LIBS;ENVIRONMENT" ${ARGN})
  ymb_glob_sources(sources "${ARG_DIR}")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    YMB_SOURCE_DIR="${PROJECT_SOURCE_DIR}" YMB_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;${ARG_ENVIRONMENT}")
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
  else()
    add_executable(${name} ${ARG_SOURCE} "${PROJECT_SOURCE_DIR}/fuzz/CorpusReplay.cpp")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    if(YMB_TESTS)
      add_test(NAME fuzz_corpus.${name} COMMAND ${name} "${ARG_CORPUS}")
    endif()
  endif()
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
endfunction()

# ymb_add_benchmark(NAME SOURCES <files...> LIBS <libs...>)
function(ymb_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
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
