# The manual, chartjs.pdf beside the module: the HTML source and its pictures printed to PDF
# by headless Chromium (scripts/manual-pictures refreshes the committed pictures).
set(manual_source ${CMAKE_CURRENT_LIST_DIR}/chartjs.html)
file(GLOB manual_images CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/images/*.png)
set(manual_pdf ${CMAKE_BINARY_DIR}/bin/chartjs.pdf)
add_custom_command(OUTPUT ${manual_pdf}
   COMMAND ${CMAKE_SOURCE_DIR}/scripts/manual-pdf ${manual_source} ${manual_pdf} ${CMAKE_BINARY_DIR}/manual-profile
   DEPENDS ${manual_source} ${manual_images} ${CMAKE_SOURCE_DIR}/scripts/manual-pdf
   COMMENT "Printing the manual to bin/chartjs.pdf"
   VERBATIM)
add_custom_target(manual ALL DEPENDS ${manual_pdf})
