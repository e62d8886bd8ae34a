# The stand-in host's picture commands, checked on the files they write.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME host_picture_commands_test
   COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/picture_commands_test.py)
set_tests_properties(host_picture_commands_test PROPERTIES ENVIRONMENT
   "CHART_HOST=$<TARGET_FILE:chart-host>;WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run")
