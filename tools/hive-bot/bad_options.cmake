# Bad options exit 2.
foreach(_args "--mode;arcade" "--levels;0" "--levels;x" "--invalid-rate;1.5" "--policy;best" "--frobnicate"
              "--seed")
  execute_process(COMMAND ${BOT} ${_args} RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT _rc EQUAL 2)
    message(FATAL_ERROR "'${_args}' gave exit ${_rc}, not 2")
  endif()
endforeach()
