# The PHP data blocks run by the real PHP against sources served over HTTP, from files and
# by a private MariaDB server.
if(NOT WIN32)
   add_executable(php_page_writer ${CMAKE_CURRENT_LIST_DIR}/WriteServerDataPage.cpp)
   target_link_libraries(php_page_writer PRIVATE chartcore)
   add_test(NAME php_ServerData
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/server_data_test.py
         --writer $<TARGET_FILE:php_page_writer>
         --sandbox ${CMAKE_SOURCE_DIR}/scripts/mariadb-sandbox
         --work ${CMAKE_CURRENT_BINARY_DIR}/php)
   set_tests_properties(php_ServerData PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
