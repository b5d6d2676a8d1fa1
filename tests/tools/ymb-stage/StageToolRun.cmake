# ymb-stage end to end: `info` on the sample stage, a truncated copy refused,
# and, when python3 is there, a stage written by an independent writer.
#   cmake -DTOOL=... -DSAMPLE=... -DWORK=... -DSCRIPT_DIR=... [-DPYTHON=...] -P StageToolRun.cmake

function(run_tool expected_rc out_var)
  execute_process(COMMAND "${TOOL}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "ymb-stage ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}\n${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_lines text)
  foreach(line ${ARGN})
    string(FIND "${text}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing line \"${line}\" in:\n${text}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

run_tool(0 info info "${SAMPLE}")
# Stage 1 of the sample game: its four rooms, items and scripted enemies.
expect_lines("${info}" "width 101" "height 32" "chip_set 1" "file_size 103464" "items 6" "room_items 0"
             "enemies 6" "script_enemies 6")

execute_process(COMMAND head -c 1000 "${SAMPLE}" OUTPUT_FILE "${WORK}/truncated.dat" RESULT_VARIABLE rc)
run_tool(1 refused info "${WORK}/truncated.dat")
expect_lines("${refused}" "ymb-stage: ${WORK}/truncated.dat: file size 1000 below the 103464 bytes of a 101 x 32 map")
run_tool(2 usage collide "${SAMPLE}" 1)

if(PYTHON)
  execute_process(COMMAND "${PYTHON}" "${SCRIPT_DIR}/write_stage.py" "${WORK}/packed.dat" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "write_stage.py failed")
  endif()
  run_tool(0 packed info "${WORK}/packed.dat")
  expect_lines("${packed}" "width 3" "height 2" "start_x 47" "start_y 95" "word4 9" "chip_set 2" "file_size 232"
               "aligned_start_x 32" "aligned_start_y 32" "layer0_nonzero 4" "layer1_nonzero 2" "items 1"
               "room_items 1" "enemies 2" "script_enemies 1" "background_commands 1" "event_cells 1"
               "animated_chips 1")
  run_tool(0 wall collide "${WORK}/packed.dat" 5 5 10 10)
  expect_lines("${wall}" "column 0" "row 0" "layer0 1" "layer1 10001" "layer5 -1" "get_chip 1" "check_rect 1")
  run_tool(0 pit collide "${WORK}/packed.dat" 64 32 32 32)
  expect_lines("${pit}" "layer0 5" "layer3 250" "fall_chip 1" "check_rect 5")
  run_tool(0 needle collide "${WORK}/packed.dat" 32 32 32 32 --flags 32)
  expect_lines("${needle}" "get_chip 2" "base_chip 2" "rect_has_o_chip -1" "center_chip 2" "check_rect 2")
endif()
