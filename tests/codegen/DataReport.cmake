# The report reads Access tables and their catalogue through the driver. The driver manager
# reads its list of drivers once a program, so the cases without a driver run as a test of
# their own, with a list that holds none.
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
chartjs_use_access(codegen_DataReport_unittest)
set_property(TEST codegen_DataReport_unittest APPEND PROPERTY ENVIRONMENT GTEST_FILTER=-DataReportWithoutDriver.*)
set(no_driver ${CMAKE_CURRENT_BINARY_DIR}/no-odbc-driver)
file(WRITE ${no_driver}/odbcinst.ini "")
add_test(NAME codegen_DataReport_without_driver
   COMMAND codegen_DataReport_unittest --gtest_filter=DataReportWithoutDriver.*)
set_tests_properties(codegen_DataReport_without_driver PROPERTIES ENVIRONMENT "ODBCSYSINI=${no_driver}")
