# An instant player (hive-bot taking the first move it finds) must clear every
# Classic level of the generated level file without once running out of time.
file(STRINGS ${DATA}/app.ini _line REGEX "^maxLevels=")
string(REGEX MATCH "[0-9]+" _max "${_line}")
if(NOT _max)
  message(FATAL_ERROR "no maxLevels in ${DATA}/app.ini")
endif()
execute_process(
  COMMAND ${BOT} --mode classic --levels ${_max} --max-levels ${_max} --datadir ${DATA}
          --policy first --invalid-rate 0 --json
  OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "hive-bot failed (${_rc}): ${_out}")
endif()
string(JSON _done GET "${_out}" levels_completed)
string(JSON _ups GET "${_out}" time_ups)
if(NOT _done EQUAL _max OR NOT _ups EQUAL 0)
  message(FATAL_ERROR "${_done} of ${_max} levels cleared, ${_ups} ran out of time: ${_out}")
endif()
message(STATUS "all ${_max} levels cleared in time")
