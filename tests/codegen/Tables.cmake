# The catalogue tests list the tables of the Access test databases through the driver.
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
chartjs_use_access(codegen_Tables_unittest)
