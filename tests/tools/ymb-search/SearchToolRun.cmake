# ymb-search end to end: a tiny search in the sample stage 1 boss fight, and
# the file it writes replayed by a plain ymb-sim run to the frame, the state
# and the boss life the search reported.
#   cmake -DSEARCH=... -DSIM=... -DDATA=... -DPREFIX=... -DPREFIX_LINES=N -DWORK=... -P SearchToolRun.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# The prefix: the sample's stage 1 run up to the middle of its boss fight
# (its word lines; comments may hold the list separator).
file(STRINGS "${PREFIX}" lines REGEX "^[0-9]")
list(SUBLIST lines 0 ${PREFIX_LINES} prefix)
list(JOIN prefix "\n" prefix_text)
file(WRITE "${WORK}/prefix.txt" "${prefix_text}\n")
# Three short moves (a charged shot is too slow for so few frames).
file(WRITE "${WORK}/moves.txt" "# name, then words\nleft 3*6\nright 12*6\nshoot-jump 3840 768 3840 768 3840 768\n")

execute_process(COMMAND "${SEARCH}" --data "${DATA}" --kind 0 --buttons "${WORK}/prefix.txt"
                        --moves "${WORK}/moves.txt" --beam 2 --levels 3 --jobs 2 --until defeated
                        --out "${WORK}/found.txt"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# 0: the boss beaten in so few frames (not expected), 1: the goal not reached.
if(NOT rc EQUAL 0 AND NOT rc EQUAL 1)
  message(FATAL_ERROR "ymb-search: exit ${rc}\n${out}\n${err}")
endif()
if(NOT out MATCHES "search: 3 levels, 15 candidates" OR NOT out MATCHES "check: the fresh run plays the searched [0-9]+ frames alike")
  message(FATAL_ERROR "three levels of 3, 6 and 6 candidates, checked by a fresh run, expected:\n${out}\n${err}")
endif()
if(NOT out MATCHES "found: [^\n]* frame=([0-9]+) boss_life=([0-9]+)")
  message(FATAL_ERROR "the found node expected:\n${out}")
endif()
set(frame ${CMAKE_MATCH_1})
set(boss_life ${CMAKE_MATCH_2})
string(REGEX MATCH "found digest: ([^\n]+)" digest_line "${out}")
set(digest ${CMAKE_MATCH_1})

file(READ "${WORK}/found.txt" found)
string(FIND "${found}" "${prefix_text}\n# ymb-search: 3 moves" notes_at)
if(NOT notes_at EQUAL 0 OR NOT found MATCHES "\n# moves \\([^)\n]*moves.txt\\): ")
  string(LENGTH "${prefix_text}" prefix_length)
  string(SUBSTRING "${found}" ${prefix_length} -1 after_prefix)
  message(FATAL_ERROR "the prefix, then the search's notes expected; after the prefix:\n${after_prefix}")
endif()

# A plain run of the written file, stopped at the found frame: the same state
# and the same boss life.
execute_process(COMMAND "${SIM}" --data "${DATA}" --kind 0 --buttons "${WORK}/found.txt" --frames ${frame}
                RESULT_VARIABLE rc OUTPUT_VARIABLE replayed ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ymb-sim: exit ${rc}\n${replayed}\n${err}")
endif()
if(NOT replayed MATCHES "^${digest}\n" OR NOT replayed MATCHES " boss_life=${boss_life} ")
  message(FATAL_ERROR "the search reported frame ${frame} as\n${digest} boss_life=${boss_life}\nbut ymb-sim gives\n${replayed}")
endif()
if(boss_life GREATER_EQUAL 28)
  message(FATAL_ERROR "the prefix ends in the fight: some of the boss's 28 points gone expected")
endif()
