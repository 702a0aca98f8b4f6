# PDF output: documents read back with poppler's tools; printing and saving PDF from the
# viewer through the scripted backend; the batch interface's --pdf through the real program;
# and one session of the real program in tmux.
kolvar_test(pdf_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pdf_document_test.cpp
  LIBS kolvar_reports kolvar_model)
