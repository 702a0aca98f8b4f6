# The searchable list window and the equipment line.
kolvar_test(search_list_tests
  SOURCES search_list_window_test.cpp equipment_line_test.cpp
  LIBS kolvar_editor)
