# The site project's reader is a library of its own, on both builds.
file(GLOB site_unittests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_unittest.cpp)
foreach(src ${site_unittests})
   get_filename_component(base ${src} NAME_WE)
   target_link_libraries(host_site_${base} PRIVATE chartsiteproject)
endforeach()
