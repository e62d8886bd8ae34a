# The reach test reads an Access table through the driver manager and the Access driver.
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
chartjs_use_access(extension_ChartSettingsReach_unittest)
