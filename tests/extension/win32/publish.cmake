# The resource test program carries a script asset of its own, as a module that ships one would.
target_sources(extension_win32_PublishResource_unittest PRIVATE ${CMAKE_SOURCE_DIR}/tests/fixtures/publish/assets.rc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/fixtures/publish/assets.rc PROPERTIES
   OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fixtures/publish/chart.min.js)
