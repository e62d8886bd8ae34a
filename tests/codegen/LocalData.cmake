# The local data tests read Access tables through the driver manager and the Access driver;
# under Wine the message box test needs a display.
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
chartjs_use_access(codegen_LocalData_unittest)
chartjs_use_access(codegen_LocalDataMessage_unittest)
if(WIN32)
   set_target_properties(codegen_LocalDataMessage_unittest PROPERTIES CROSSCOMPILING_EMULATOR
      "${CMAKE_SOURCE_DIR}/scripts/xvfb-run-tests;${CMAKE_SOURCE_DIR}/scripts/wine-run")
   set_tests_properties(codegen_LocalDataMessage_unittest PROPERTIES TIMEOUT 120)
endif()
