# The file chooser over the toolkit's file dialog and its check before a write, in temporary
# directories.
kolvar_test(file_chooser_tests
  SOURCES file_chooser_test.cpp write_check_test.cpp
  LIBS kolvar_tui)
