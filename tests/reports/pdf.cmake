# PDF output: documents read back with poppler's tools; printing and saving PDF from the
# viewer through the scripted backend; the batch interface's --pdf through the real program;
# and one session of the real program in tmux.
kolvar_test(pdf_tests
  SOURCES pdf_document_test.cpp pdf_output_test.cpp
  LIBS kolvar_report_ui kolvar_model)

kolvar_test(pdf_batch_tests
  SOURCES pdf_batch_test.cpp
  LIBS kolvar_reports kolvar_model
  RUNS_KOLVAR)

kolvar_test(pdf_end_to_end_tests
  SOURCES pdf_end_to_end_test.cpp
  LIBS kolvar_reports kolvar_model kolvar_tmux_harness
  RUNS_KOLVAR)

# The PDF tests, and the programs they run, set text with fontconfig's fonts.
set_tests_properties(pdf_tests pdf_batch_tests pdf_end_to_end_tests PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/fontconfig.supp:print_suppressions=0")
