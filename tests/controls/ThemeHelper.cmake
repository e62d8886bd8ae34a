# The visual-styles wrapper opens themes for real windows, so it runs with a display. It also
# switches the theme off for a moment, so it has a Wine prefix of its own: no other window
# test can start while the theme is off.
set_target_properties(controls_ThemeHelper_unittest PROPERTIES CROSSCOMPILING_EMULATOR
   "${CMAKE_SOURCE_DIR}/scripts/xvfb-run-tests;${CMAKE_SOURCE_DIR}/scripts/wine-run")
set_tests_properties(controls_ThemeHelper_unittest PROPERTIES
   ENVIRONMENT "CHARTJS_WINEPREFIX=$ENV{HOME}/.cache/chartjs/wine-theme" TIMEOUT 180)
