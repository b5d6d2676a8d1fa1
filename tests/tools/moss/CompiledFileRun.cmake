# Runs a program from its source and from the compiled file that `moss -c`
# writes: the output must be the same. A damaged compiled file must end with
# an error, not a crash. Run with cmake -P, given MOSS, SOURCE and WORK.
file(MAKE_DIRECTORY "${WORK}")
set(compiled "${WORK}/program.mossc")

execute_process(COMMAND "${MOSS}" "${SOURCE}" OUTPUT_VARIABLE from_source RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR from_source STREQUAL "")
  message(FATAL_ERROR "running the source failed (${rc}): ${from_source}")
endif()

execute_process(COMMAND "${MOSS}" -c "${SOURCE}" -o "${compiled}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "moss -c failed (${rc})")
endif()
file(READ "${compiled}" head LIMIT 6 HEX)
if(NOT head STREQUAL "6d6f73730100")
  message(FATAL_ERROR "compiled file starts with ${head}")
endif()

execute_process(COMMAND "${MOSS}" "${compiled}" OUTPUT_VARIABLE from_compiled RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT from_compiled STREQUAL from_source)
  message(FATAL_ERROR "compiled run (${rc}) printed:\n${from_compiled}\nsource run printed:\n${from_source}")
endif()

file(SIZE "${compiled}" size)
math(EXPR half "${size} / 2")
execute_process(COMMAND head -c ${half} "${compiled}" OUTPUT_FILE "${WORK}/damaged.mossc")
execute_process(COMMAND "${MOSS}" "${WORK}/damaged.mossc" ERROR_VARIABLE error RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR error STREQUAL "")
  message(FATAL_ERROR "damaged compiled file: exit ${rc}, error output: ${error}")
endif()

# A file of another minor version (1.1) is refused with an error, never run.
execute_process(COMMAND sh -c "head -c 5 '${compiled}' && printf '\\001' && tail -c +7 '${compiled}'"
                OUTPUT_FILE "${WORK}/other_version.mossc")
file(READ "${WORK}/other_version.mossc" other_head LIMIT 6 HEX)
if(NOT other_head STREQUAL "6d6f73730101")
  message(FATAL_ERROR "could not make the other-version file: ${other_head}")
endif()
execute_process(COMMAND "${MOSS}" "${WORK}/other_version.mossc" OUTPUT_VARIABLE other_output ERROR_VARIABLE error
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR error STREQUAL "" OR NOT other_output STREQUAL "")
  message(FATAL_ERROR "other-version compiled file: exit ${rc}, output: ${other_output}, error output: ${error}")
endif()
