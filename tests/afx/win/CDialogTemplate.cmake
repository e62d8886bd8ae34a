# The templates whose font the CDialogTemplate tests replace.
target_sources(afx_win_CDialogTemplate_unittest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DialogTemplates.rc)
