# bin/chart-host, the launcher people run, and its preview command (headless Chromium, PHP).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(test launcher preview)
   add_test(NAME host_${test}_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/${test}_test.py)
   set_tests_properties(host_${test}_test PROPERTIES ENVIRONMENT
      "CHART_HOST_LAUNCHER=${CMAKE_SOURCE_DIR}/bin/chart-host;CHARTJS_HOST_EXE=$<TARGET_FILE:chart-host>;CHARTJS_MODULE=Z:$<TARGET_FILE:chartjs>"
      TIMEOUT 300)
endforeach()
