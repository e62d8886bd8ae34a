# Fuzz targets (clang, native, CHARTJS_FUZZ): every tests/fuzz/<name>_fuzzer.cpp is a
# libFuzzer program and, with FuzzReplay.cpp, a plain replay driver for its corpus.
# Seeds come from tests/fuzz/corpus/<name>/ and, when tests/fuzz/<name>_seeds.cpp
# exists, from that program, run as a test fixture before the fuzz tests.
if(WIN32 OR NOT CHARTJS_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
   return()
endif()

# The portable sources once more, with coverage for the fuzzer to steer by.
set(fuzz_sources)
foreach(dir afx/core extension codegen persist)
   chartjs_glob(files ${CMAKE_SOURCE_DIR}/${dir})
   list(APPEND fuzz_sources ${files})
endforeach()
# The site project's file comes from the host, whose other parts need Windows.
get_target_property(site_project_sources chartsiteproject SOURCES)
list(APPEND fuzz_sources ${site_project_sources})
add_library(fuzzcore OBJECT ${fuzz_sources})
target_compile_options(fuzzcore PRIVATE -fsanitize=fuzzer-no-link)
target_include_directories(fuzzcore PRIVATE $<TARGET_PROPERTY:chartsiteproject,INTERFACE_INCLUDE_DIRECTORIES>)

# A run is bounded in time, and any single allocation or total memory far beyond
# the size of an input fails it.
set(CHARTJS_FUZZ_SECONDS 20)
set(CHARTJS_FUZZ_LIMITS -rss_limit_mb=1024 -malloc_limit_mb=32 -max_len=65536 -timeout=10)

file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzzer.cpp)
foreach(src ${fuzzers})
   get_filename_component(target ${src} NAME_WE)
   string(REGEX REPLACE "_fuzzer$" "" name ${target})
   set(out ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${name})
   set(seeds ${out}/seeds)
   if(IS_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
      list(APPEND seeds ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
   endif()
   file(MAKE_DIRECTORY ${out}/work ${out}/seeds)

   add_executable(${target} ${src} $<TARGET_OBJECTS:fuzzcore>)
   target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
   target_link_options(${target} PRIVATE -fsanitize=fuzzer)
   target_link_libraries(${target} PRIVATE $<TARGET_NAME_IF_EXISTS:afxdb>)
   add_test(NAME fuzz_${name}
      COMMAND ${target} -max_total_time=${CHARTJS_FUZZ_SECONDS} ${CHARTJS_FUZZ_LIMITS}
         -artifact_prefix=${out}/ ${out}/work ${seeds})

   add_executable(${target}_replay ${src} ${CMAKE_CURRENT_LIST_DIR}/FuzzReplay.cpp)
   target_link_libraries(${target}_replay PRIVATE chartcore chartsiteproject)
   add_test(NAME fuzz_${name}_replay COMMAND ${target}_replay ${seeds} ${out}/work)
   set_tests_properties(fuzz_${name}_replay PROPERTIES LABELS fuzz)

   if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}_seeds.cpp)
      add_executable(${name}_seeds ${CMAKE_CURRENT_LIST_DIR}/${name}_seeds.cpp)
      target_link_libraries(${name}_seeds PRIVATE chartcore)
      add_test(NAME fuzz_${name}_seeds COMMAND ${name}_seeds ${out}/seeds)
      set_tests_properties(fuzz_${name}_seeds PROPERTIES FIXTURES_SETUP fuzz_${name}_seeds)
      set_tests_properties(fuzz_${name} fuzz_${name}_replay PROPERTIES FIXTURES_REQUIRED fuzz_${name}_seeds)
   endif()
   set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz)
endforeach()

# The structure the fuzzers compare page texts by.
chartjs_add_test(fuzz_PageStructure_unittest ${CMAKE_CURRENT_LIST_DIR}/PageStructure_unittest.cpp)
