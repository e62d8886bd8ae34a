# The dialog tests open the module's own templates under Wine with a display; the Data page
# and table tests read the Access test databases through the driver.
if(NOT COMMAND chartjs_display_tests)
   include(${CMAKE_CURRENT_SOURCE_DIR}/afx/win/display.cmake)
endif()
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
chartjs_display_tests(dialogs)
file(GLOB dialog_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_unittest.cpp)
foreach(src ${dialog_tests})
   get_filename_component(base ${src} NAME_WE)
   target_sources(dialogs_${base} PRIVATE $<TARGET_OBJECTS:chartres>)
   chartjs_use_access(dialogs_${base})
endforeach()
