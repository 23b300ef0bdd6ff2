# The build installed into a prefix as a distribution would: the tree, the
# freedesktop validators on the installed files, and the installed game run
# with no --datadir.
set(_install ${CMAKE_CURRENT_SOURCE_DIR}/install)
set(_prefix ${CMAKE_BINARY_DIR}/install-check)
add_test(NAME install.tree COMMAND bash ${_install}/tree.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${_prefix})
add_test(NAME install.validators COMMAND bash ${_install}/validate.sh ${_prefix})
add_test(NAME install.game_finds_its_data COMMAND bash ${_install}/run.sh ${_prefix} ${CMAKE_CURRENT_SOURCE_DIR}/script)
set_tests_properties(install.tree PROPERTIES FIXTURES_SETUP installed TIMEOUT 300)
set_tests_properties(install.validators install.game_finds_its_data PROPERTIES FIXTURES_REQUIRED installed
    RESOURCE_LOCK install_prefix TIMEOUT 120 ENVIRONMENT "ZEST_MSGBOX=stderr;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
