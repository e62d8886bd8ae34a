# The module as the host sees it: loaded from its file, driven through exports and raw slots.
add_executable(host_ModuleInterface_test ${CMAKE_CURRENT_LIST_DIR}/ModuleInterface_test.cpp
   ${CMAKE_SOURCE_DIR}/host/ModuleHost.cpp)
target_link_libraries(host_ModuleInterface_test PRIVATE ${CHARTJS_GTEST} afxunwind afxcore gdi32 version)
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

# The atomic output file is the host's own; its test links it in.
target_sources(host_AtomicFile_unittest PRIVATE ${CMAKE_SOURCE_DIR}/host/AtomicFile.cpp)

# Records and outputs on a full disk (a small file system the test mounts) and under a killed writer.
add_test(NAME host_output_writes_test
   COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/output_writes_test.py)
set_tests_properties(host_output_writes_test PROPERTIES ENVIRONMENT
   "CHART_HOST=$<TARGET_FILE:chart-host>;WINE_RUN=${CMAKE_SOURCE_DIR}/scripts/wine-run")

# The page builder is the host's own code, tested with chart objects made in the test.
target_sources(host_PageBuilder_unittest PRIVATE ${CMAKE_SOURCE_DIR}/host/PageBuilder.cpp)

# render's counting of a script's arrays while the writer writes it.
target_sources(host_ScriptArrays_unittest PRIVATE ${CMAKE_SOURCE_DIR}/host/ScriptArrays.cpp
   ${CMAKE_SOURCE_DIR}/host/HostOutput.cpp ${CMAKE_SOURCE_DIR}/host/AtomicFile.cpp)

# The host's UTF-8 writer, against the system's conversion of the whole text.
target_sources(host_HostOutput_unittest PRIVATE ${CMAKE_SOURCE_DIR}/host/HostOutput.cpp
   ${CMAKE_SOURCE_DIR}/host/AtomicFile.cpp)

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
