# The database classes run against the real driver manager and Access driver.
include(${CMAKE_SOURCE_DIR}/tests/fixtures/mdb/mdb.cmake)
chartjs_use_access(afx_db_CDatabase_unittest)
