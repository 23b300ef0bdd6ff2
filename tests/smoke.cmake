# Smoke tests of the real game binary.
set(_smoke ${CMAKE_CURRENT_SOURCE_DIR}/smoke)
add_test(NAME smoke_cli COMMAND bash ${_smoke}/cli.sh $<TARGET_FILE:meadowmash>)
add_test(NAME smoke_settings_two_process COMMAND bash ${_smoke}/settings_two_process.sh $<TARGET_FILE:meadowmash>)
add_test(NAME smoke_instance_and_signals COMMAND bash ${_smoke}/instance_and_signals.sh $<TARGET_FILE:meadowmash>)
set_tests_properties(smoke_cli smoke_settings_two_process smoke_instance_and_signals PROPERTIES
    ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)

# The generated data set loads completely: every resource of every group.
if(TARGET zest-res)
  add_test(NAME data_resources_load COMMAND $<TARGET_FILE:zest-res> check --datadir ${ZEST_DATA_DIR})
  set_tests_properties(data_resources_load PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endif()
