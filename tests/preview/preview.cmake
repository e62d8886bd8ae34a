# The toolbar picture is read from the built module itself.
target_compile_definitions(preview_ToolbarBitmap_unittest PRIVATE CHARTJS_MODULE_PATH=L"Z:$<TARGET_FILE:chartjs>")
add_dependencies(preview_ToolbarBitmap_unittest chartjs)
