# The play-coverage build (make play-coverage): clang's source coverage on
# every object, and the programs that play (ymb-sim, the simulator's tests,
# the game itself) linked with every object of the project's libraries, so
# that a source file nothing references still shows up, with all its
# functions unreached, instead of being dropped by the linker unseen.
set(whole_archive_libraries ymb_game ymb_app ymb_archive ymb_platform ymb_sound_decoders
  ymb_script_runtime ymb_script_compiler)
foreach(program ymb-sim test_sim ymb)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(libraries ${whole_archive_libraries})
  if(program STREQUAL "ymb")
    list(APPEND libraries ymb_platform_sdl)
  endif()
  set(archives)
  foreach(library ${libraries})
    list(APPEND archives "$<TARGET_FILE:${library}>")
  endforeach()
  target_link_options(${program} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
endforeach()
