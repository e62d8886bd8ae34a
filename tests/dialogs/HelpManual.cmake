# The manual is looked for beside copies of the built module, and beside the module itself.
target_compile_definitions(dialogs_HelpManual_unittest PRIVATE CHARTJS_MODULE_PATH=L"Z:$<TARGET_FILE:chartjs>")
add_dependencies(dialogs_HelpManual_unittest chartjs manual)
