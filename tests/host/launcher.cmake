# bin/chart-host, the launcher people run: its preview command (headless Chromium, PHP) and
# render's report (the Access databases, with and without the driver, and Xvfb); fields and record
# show; the README's walk-through as written.
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(test launcher preview render_report record_set fields walkthrough)
   add_test(NAME host_${test}_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/${test}_test.py)
   set_tests_properties(host_${test}_test PROPERTIES ENVIRONMENT
      "CHART_HOST_LAUNCHER=${CMAKE_SOURCE_DIR}/bin/chart-host;CHARTJS_HOST_EXE=$<TARGET_FILE:chart-host>;CHARTJS_MODULE=Z:$<TARGET_FILE:chartjs>;CHARTJS_MDB_DIR=${CHARTJS_MDB_DIR};CHARTJS_ODBC_DIR=${CMAKE_SOURCE_DIR}/tests/fixtures/odbc;XVFB_RUN=${CMAKE_SOURCE_DIR}/scripts/xvfb-run-tests"
      TIMEOUT 300)
endforeach()

# edit opens the Properties sheet: the whole test runs on a display of its own, taking turns
# with the window tests, presses keys in the sheet and clicks its buttons from another program.
add_executable(host_press_button ${CMAKE_CURRENT_LIST_DIR}/PressButton.cpp)
target_link_options(host_press_button PRIVATE ${CHARTJS_WIN_LINK} -municode)
add_test(NAME host_edit_test
   COMMAND ${CMAKE_SOURCE_DIR}/scripts/xvfb-run-tests ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/edit_test.py)
set_tests_properties(host_edit_test PROPERTIES RESOURCE_LOCK chartjs_display TIMEOUT 300 ENVIRONMENT
   "CHART_HOST_LAUNCHER=${CMAKE_SOURCE_DIR}/bin/chart-host;CHARTJS_HOST_EXE=$<TARGET_FILE:chart-host>;CHARTJS_MODULE=Z:$<TARGET_FILE:chartjs>;PRESS_BUTTON=$<TARGET_FILE:host_press_button>;WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run")
