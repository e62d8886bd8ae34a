# The Data page, Data set dialog, path test and Properties tests open the module's own
# templates under Wine with a display, and read the Access test databases through the driver.
if(NOT COMMAND chartjs_display_tests)
   include(${CMAKE_CURRENT_SOURCE_DIR}/afx/win/display.cmake)
endif()
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
chartjs_display_tests(dialogs)
foreach(test DataSetDialog DataPage PathExists PropertiesCommand)
   if(TARGET dialogs_${test}_unittest)
      target_sources(dialogs_${test}_unittest PRIVATE $<TARGET_OBJECTS:chartres>)
      chartjs_use_access(dialogs_${test}_unittest)
   endif()
endforeach()
