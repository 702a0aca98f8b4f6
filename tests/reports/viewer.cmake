# The report viewer, printing and export, the view menu, the text-file and documentation
# viewers, through the scripted backend in temporary working directories.
kolvar_test(viewer_tests
  SOURCES report_output_test.cpp report_viewer_test.cpp documentation_viewer_test.cpp
  LIBS kolvar_report_ui)
# Save to File with a ".pdf" name sets text with fontconfig's fonts, as the PDF tests do.
set_tests_properties(viewer_tests PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/fontconfig.supp:print_suppressions=0")

# One session of the real program in tmux: the billing summary exported from its viewer.
kolvar_test(viewer_end_to_end_tests
  SOURCES viewer_end_to_end_test.cpp
  LIBS kolvar_model kolvar_tmux_harness
  RUNS_KOLVAR)
