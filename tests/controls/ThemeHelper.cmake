# The visual-styles wrapper opens themes for real windows: it runs with a display of its own.
set_target_properties(controls_ThemeHelper_unittest PROPERTIES CROSSCOMPILING_EMULATOR
   "${CMAKE_SOURCE_DIR}/scripts/xvfb-run-tests;${CMAKE_SOURCE_DIR}/scripts/wine-run")
