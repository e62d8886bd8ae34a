# The Wine launcher's own behaviour, against a stand-in for Wine, on the build machine.
if(NOT WIN32)
   add_test(NAME scripts_wine_run
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_run_test.sh ${CMAKE_SOURCE_DIR}/scripts/wine-run)
endif()
if(NOT WIN32)
   add_test(NAME scripts_xvfb_run_tests
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_run_tests_test.sh ${CMAKE_SOURCE_DIR}/scripts/xvfb-run-tests)
endif()
if(NOT WIN32)
   add_test(NAME scripts_mariadb_sandbox
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/mariadb_sandbox_test.sh ${CMAKE_SOURCE_DIR}/scripts/mariadb-sandbox)
endif()
