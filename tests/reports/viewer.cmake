# The report viewer, printing and export, the view menu, the text-file and documentation
# viewers, through the scripted backend in temporary working directories.
kolvar_test(viewer_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/report_output_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/report_viewer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documentation_viewer_test.cpp
  LIBS kolvar_reports)
# Save to File with a ".pdf" name sets text with fontconfig's fonts, as the PDF tests do.
set_tests_properties(viewer_tests PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/fontconfig.supp:print_suppressions=0")

# One session of the real program in tmux: the billing summary exported from its viewer.
kolvar_test(viewer_end_to_end_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/viewer_end_to_end_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/tui/tmux_harness.cpp
  LIBS kolvar_model)
target_include_directories(viewer_end_to_end_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/tui)
add_dependencies(viewer_end_to_end_tests kolvar)
