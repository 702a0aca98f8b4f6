# The searchable list window and the equipment line.
kolvar_test(search_list_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/search_list_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/equipment_line_test.cpp
  LIBS kolvar_editor)
