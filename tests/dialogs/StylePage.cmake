# The Chart page runs in a real sheet under Wine with a display, on the module's own template.
if(NOT COMMAND chartjs_display_tests)
   include(${CMAKE_CURRENT_SOURCE_DIR}/afx/win/display.cmake)
endif()
chartjs_display_tests(dialogs)
target_sources(dialogs_StylePage_unittest PRIVATE $<TARGET_OBJECTS:chartres>)
