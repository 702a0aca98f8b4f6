kolvar_test(sheet_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/status_sheet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheet_canvas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/playing_sheet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheet_golden_test.cpp
  LIBS kolvar_reports kolvar_model)
