kolvar_test(sheet_tests
  SOURCES
    status_sheet_test.cpp
    sheet_canvas_test.cpp
    playing_sheet_test.cpp
    sheet_golden_test.cpp
    record_sheet_test.cpp
  LIBS kolvar_reports kolvar_form kolvar_model)
