# The local data tests read Access tables through the driver manager and the Access driver.
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
chartjs_use_access(codegen_LocalData_unittest)
