# Window tests run under Wine with a display of their own (scripts/xvfb-run-tests).
function(chartjs_display_tests folder)
   file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_unittest.cpp)
   string(REPLACE "/" "_" prefix ${folder})
   foreach(src ${sources})
      get_filename_component(base ${src} NAME_WE)
      set_target_properties(${prefix}_${base} PROPERTIES CROSSCOMPILING_EMULATOR
         "${CMAKE_SOURCE_DIR}/scripts/xvfb-run-tests;${CMAKE_SOURCE_DIR}/scripts/wine-run")
      # They take turns with the pointer (the script also waits for other build trees'
      # window tests); a modal loop that never ends would otherwise hold the run for long.
      set_tests_properties(${prefix}_${base} PROPERTIES RESOURCE_LOCK chartjs_display TIMEOUT 300)
   endforeach()
endfunction()

chartjs_display_tests(afx/win)
# The test dialogs and their initial list entries.
target_sources(afx_win_CDialog_unittest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TestDialogs.rc)
target_sources(afx_win_CPropertySheet_unittest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TestDialogs.rc)
