# Generated chart pages drawn by Chromium: the stand-in host renders them under Wine, PHP and a
# private MariaDB serve the online ones. Needs node and the packages of tests/web (npm ci).
if(WIN32)
   find_program(CHARTJS_NODE node REQUIRED)
   foreach(name browser accessibility)
      add_test(NAME web_${name} COMMAND ${CHARTJS_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/${name}.test.js)
      set_tests_properties(web_${name} PROPERTIES
         ENVIRONMENT "CHARTJS_HOST_EXE=$<TARGET_FILE:chart-host>;CHARTJS_MODULE=$<TARGET_FILE:chartjs>;CHARTJS_WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run"
         REQUIRED_FILES "$<TARGET_FILE:chart-host>;$<TARGET_FILE:chartjs>"
         WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
         TIMEOUT 300)
   endforeach()
endif()
