# The picker's classic arrow shows only with the theme off, which the test switches for a
# moment: a Wine prefix of its own, so that no other window test ever sees the theme off.
set_target_properties(controls_ColorPickerClassic_unittest PROPERTIES CROSSCOMPILING_EMULATOR
   "${CMAKE_SOURCE_DIR}/scripts/xvfb-run-tests;${CMAKE_SOURCE_DIR}/scripts/wine-run")
set_tests_properties(controls_ColorPickerClassic_unittest PROPERTIES
   ENVIRONMENT "CHARTJS_WINEPREFIX=$ENV{HOME}/.cache/chartjs/wine-classic" TIMEOUT 180)
