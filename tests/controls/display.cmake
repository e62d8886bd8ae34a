# The control tests drive real windows under Wine with a display of their own.
if(NOT COMMAND chartjs_display_tests)
   include(${CMAKE_CURRENT_SOURCE_DIR}/afx/win/display.cmake)
endif()
chartjs_display_tests(controls)
# The dialog that holds the pickers and the font list.
target_sources(controls_ColorPicker_unittest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ControlDialogs.rc)
target_sources(controls_FontCombo_unittest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ControlDialogs.rc)
