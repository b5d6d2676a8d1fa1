# Lays out the game's data folder from the plain sample tree:
#   cmake -DPLAIN_DIR=... -DRUN_DIR=... -DARCHIVE_TOOL=... -P PackSampleData.cmake
# Every direct subfolder of data/ and of data/common/ becomes an archive beside
# where the folder would be (data/graphic -> data/graphic.dat), scripts
# (data/script, data/gen) included, except
#  - a folder holding stage_point.csv: the command-line shortcut reads it
#    before the archive extension and key are set, so only a plain file serves.
# Files outside those folders are copied as they are. Only data/ is rebuilt, so
# settings, replays and screenshots in the run folder stay.

foreach(var PLAIN_DIR RUN_DIR ARCHIVE_TOOL)
  if(NOT ${var})
    message(FATAL_ERROR "PackSampleData.cmake needs -D${var}=...")
  endif()
endforeach()

function(copy_plain relative)
  get_filename_component(parent "${RUN_DIR}/${relative}" DIRECTORY)
  file(COPY "${PLAIN_DIR}/${relative}" DESTINATION "${parent}")
endfunction()

function(pack_folder relative)
  execute_process(
    COMMAND "${ARCHIVE_TOOL}" pack "${PLAIN_DIR}/${relative}" "${RUN_DIR}/${relative}.dat" --compress
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ymb-archive could not pack ${relative}")
  endif()
endfunction()

# data/common holds packed folders itself; it is walked, not packed.
function(lay_out_folder relative)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${PLAIN_DIR}" "${PLAIN_DIR}/${relative}/*")
  foreach(child ${children})
    get_filename_component(name "${child}" NAME)
    if(NOT IS_DIRECTORY "${PLAIN_DIR}/${child}")
      copy_plain("${child}")
    elseif(child STREQUAL "data/common")
      lay_out_folder("${child}")
    elseif(EXISTS "${PLAIN_DIR}/${child}/stage_point.csv")
      copy_plain("${child}")
    else()
      pack_folder("${child}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE "${RUN_DIR}/data")
file(MAKE_DIRECTORY "${RUN_DIR}/data/common")
file(GLOB top LIST_DIRECTORIES true RELATIVE "${PLAIN_DIR}" "${PLAIN_DIR}/*")
foreach(entry ${top})
  if(NOT entry STREQUAL "data")
    copy_plain("${entry}")
  endif()
endforeach()
if(IS_DIRECTORY "${PLAIN_DIR}/data")
  lay_out_folder("data")
endif()
