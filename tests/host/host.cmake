# The module as the host sees it: loaded from its file, driven through exports and raw slots.
add_executable(host_ModuleInterface_test ${CMAKE_CURRENT_LIST_DIR}/ModuleInterface_test.cpp)
target_link_libraries(host_ModuleInterface_test PRIVATE ${CHARTJS_GTEST} afxunwind chart-host-lib version)
target_link_options(host_ModuleInterface_test PRIVATE ${CHARTJS_WIN_LINK})
target_compile_definitions(host_ModuleInterface_test PRIVATE
   CHARTJS_MODULE_PATH=L"Z:$<TARGET_FILE:chartjs>")
add_dependencies(host_ModuleInterface_test chartjs)
add_test(NAME host_ModuleInterface_test COMMAND host_ModuleInterface_test)

# The stand-in host's commands, run as a person or another tool would.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME host_chart_host_test
   COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/chart_host_test.py)
set_tests_properties(host_chart_host_test PROPERTIES ENVIRONMENT
   "CHART_HOST=$<TARGET_FILE:chart-host>;WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run")

# Records and outputs on a full disk (a small file system the test mounts) and under a killed writer.
add_test(NAME host_output_writes_test
   COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/output_writes_test.py)
set_tests_properties(host_output_writes_test PROPERTIES ENVIRONMENT
   "CHART_HOST=$<TARGET_FILE:chart-host>;WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run")

# Site projects: pages of several charts saved, reopened, built and published.
add_test(NAME host_site_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/site_test.py)
set_tests_properties(host_site_test PROPERTIES ENVIRONMENT
   "CHART_HOST=$<TARGET_FILE:chart-host>;WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run" TIMEOUT 600)

# The example site drawn in headless Chromium, served by php -S with a private MariaDB.
add_test(NAME host_site_pictures_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/site_pictures_test.py)
set_tests_properties(host_site_pictures_test PROPERTIES ENVIRONMENT "CHART_HOST=$<TARGET_FILE:chart-host>"
   TIMEOUT 600)

# README's command list is read off chart-host's own usage, so a new command needs its README line.
add_test(NAME host_readme_commands_test
   COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/readme_commands_test.py)
set_tests_properties(host_readme_commands_test PROPERTIES ENVIRONMENT
   "CHART_HOST=$<TARGET_FILE:chart-host>;WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run;README=${CMAKE_SOURCE_DIR}/README.md")

# Every unit test of the host links the host's own library, as chart-host does.
file(GLOB host_unittests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_unittest.cpp)
foreach(src ${host_unittests})
   get_filename_component(base ${src} NAME_WE)
   target_link_libraries(host_${base} PRIVATE chart-host-lib)
endforeach()

# site serve on a port in use, and ended by signals or by the loss of its parent.
add_test(NAME host_site_serve_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/site_serve_test.py)
set_tests_properties(host_site_serve_test PROPERTIES ENVIRONMENT "CHART_HOST=$<TARGET_FILE:chart-host>" TIMEOUT 600)

# Local files near the size a chart embeds, each in a fresh process.
add_test(NAME host_large_file_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/large_file_test.py)
set_tests_properties(host_large_file_test PROPERTIES ENVIRONMENT
   "CHART_HOST=$<TARGET_FILE:chart-host>;WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run" TIMEOUT 600)

# The published example site under Apache with mod_php, on a server of the test's own.
add_test(NAME host_apache_test COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/apache_test.py)
set_tests_properties(host_apache_test PROPERTIES ENVIRONMENT "CHART_HOST=$<TARGET_FILE:chart-host>" TIMEOUT 600)
