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

# The window test screen on the dummy drivers.
add_test(NAME smoke_test_screen COMMAND bash ${_smoke}/test_screen.sh $<TARGET_FILE:meadowmash>)
set_tests_properties(smoke_test_screen PROPERTIES
    ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)

# The real window on a virtual X server: pixel-exact presentation, injected
# clicks and Alt+Enter (skipped when Xvfb, xdotool or ImageMagick is missing).
add_test(NAME x11_screenshot COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/x11/screenshot.sh $<TARGET_FILE:meadowmash>)
set_tests_properties(x11_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 ENVIRONMENT "ZEST_MSGBOX=stderr")

# The idle pause against the virtual X server's screen saver.
add_test(NAME x11_idle_pause COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/x11/idle_pause.sh $<TARGET_FILE:meadowmash>)
set_tests_properties(x11_idle_pause PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 ENVIRONMENT "ZEST_MSGBOX=stderr")

# xvfb-run -a picks the first free display number without holding it, so two
# of these started at once can land on the same server and see each other's
# windows: they take turns.
set_tests_properties(x11_screenshot x11_idle_pause PROPERTIES RESOURCE_LOCK x11_display)

# Scripted runs of the real game (headless, seeded).
add_test(NAME smoke_script_runs COMMAND bash ${_smoke}/script_runs.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                        ${CMAKE_CURRENT_SOURCE_DIR}/script)
# The quit box: Escape, No keeps the menu, Yes ends the game.
add_test(NAME smoke_script_quit_box COMMAND bash ${_smoke}/quit_box.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                            ${CMAKE_CURRENT_SOURCE_DIR}/script)
# The dialogs in the real game: the player dialogs and the game choice on a
# first start, the options and the high-score dialog.
add_test(NAME smoke_script_player_dialogs COMMAND bash ${_smoke}/player_dialogs.sh $<TARGET_FILE:meadowmash>)
add_test(NAME smoke_script_dialog_kit COMMAND bash ${_smoke}/dialog_kit.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                              ${CMAKE_CURRENT_SOURCE_DIR}/script)
# Whole levels in Classic and Relaxed, a stored game resumed from the menu.
add_test(NAME smoke_script_games COMMAND bash ${_smoke}/game_runs.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                         ${CMAKE_CURRENT_SOURCE_DIR}/script)
# Every setting a player or the game keeps (help, tip, volumes, Reduce Motion,
# screen mode, the current player): set with the game's own controls, read
# back after a restart.
add_test(NAME smoke_settings_kept COMMAND bash ${_smoke}/settings_kept.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                          ${CMAKE_CURRENT_SOURCE_DIR}/script)
# Where the game screen, its dialogs and the application meet: the last life,
# the end dialogs' texts, songs and buttons once their game is gone, Relaxed's
# seconds and last level, a pause at a level's end, a missing title picture.
add_test(NAME smoke_script_seam COMMAND bash ${_smoke}/seam_runs.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                        ${CMAKE_CURRENT_SOURCE_DIR}/script)
# A game controller: the front end and a turn with pad commands only.
add_test(NAME smoke_script_pad COMMAND bash ${_smoke}/pad_runs.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                       ${CMAKE_CURRENT_SOURCE_DIR}/script)
# Level 1 finished with the keyboard only and with a game controller only.
add_test(NAME smoke_script_levels_without_mouse COMMAND bash ${_smoke}/level_runs.sh $<TARGET_FILE:meadowmash>
                                                        ${ZEST_DATA_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/script)
# Killed at any moment, the player's files stay whole: 200 kills (fewer in the
# slower sanitizer build, whose other tests cover the same code).
if(ZEST_SANITIZE)
  set(_kills 30)
else()
  set(_kills 200)
endif()
add_test(NAME smoke_kill_any_moment COMMAND bash ${_smoke}/kill_runs.sh $<TARGET_FILE:meadowmash>
                                            $<TARGET_FILE:hive-saves> ${ZEST_DATA_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/script
                                            ${_kills})
# Most kills wait for play, a couple of seconds of start-up each.
set_tests_properties(smoke_kill_any_moment PROPERTIES
    ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 1500 LABELS soak COST 1000)
# The soak: two dozen Classic and Relaxed games, over 200 levels, through the
# real screens in one process; the state checked at every step, the heap
# after it against the heap after the first level.
add_test(NAME smoke_soak COMMAND bash ${_smoke}/soak.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                 ${CMAKE_CURRENT_SOURCE_DIR}/script)
set_tests_properties(smoke_soak PROPERTIES
    ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 900 LABELS soak COST 1000)
# The attract mode: a demo game after a minute alone on the menu, ended by any
# key or click, leaving the player's files as they were. Some 50000 updates in
# all (half a minute here), so a longer limit for the sanitizer build.
add_test(NAME smoke_attract COMMAND bash ${_smoke}/attract.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR})
set_tests_properties(smoke_attract PROPERTIES
    ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 900)
# Damaged data and user folders: the fatal box and exit 1, or a game that goes on.
add_test(NAME smoke_damaged_data COMMAND bash ${_smoke}/damaged_data.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                         ${CMAKE_CURRENT_SOURCE_DIR}/script)
set_tests_properties(smoke_script_runs smoke_script_quit_box smoke_script_player_dialogs smoke_script_dialog_kit
                     smoke_script_games smoke_script_pad smoke_script_levels_without_mouse smoke_damaged_data
                     smoke_settings_kept smoke_script_seam PROPERTIES
    ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
# Record a scripted run and replay it to the same state, from an empty user
# folder and from a player's folder saved beside the recording.
add_test(NAME smoke_record_replay COMMAND bash ${_smoke}/record_replay.sh $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR}
                                          ${CMAKE_CURRENT_SOURCE_DIR}/script)
set_tests_properties(smoke_record_replay PROPERTIES
    ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 600)

# The front screens in a real window, through a script (skipped without Xvfb).
add_test(NAME x11_front_screens COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/x11/front_screens.sh
                                        $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/script)
set_tests_properties(x11_front_screens PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 ENVIRONMENT "ZEST_MSGBOX=stderr"
                                                  RESOURCE_LOCK x11_display)

# The screenshot tour: every screen and dialog from a first start to a game
# over, compared with the goldens in tests/golden/tour; headless (the contact
# sheet lands in tour/tour-sheet.png) and in a real window on Xvfb.
if(TARGET tour-sheet)
  set(_tour_args $<TARGET_FILE:meadowmash> ${ZEST_DATA_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/script
                 ${CMAKE_CURRENT_SOURCE_DIR}/golden/tour $<TARGET_FILE:tour-sheet>)
  add_test(NAME smoke_tour COMMAND bash ${_smoke}/tour.sh headless ${_tour_args} ${CMAKE_BINARY_DIR}/tour)
  set_tests_properties(smoke_tour PROPERTIES
      ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
  add_test(NAME x11_tour COMMAND bash ${_smoke}/tour.sh x11 ${_tour_args} ${CMAKE_BINARY_DIR}/tour-x11)
  set_tests_properties(x11_tour PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 ENVIRONMENT "ZEST_MSGBOX=stderr"
                                           RESOURCE_LOCK x11_display)
endif()
