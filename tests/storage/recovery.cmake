# The recovery file of an unsaved design.
kolvar_test(recovery_file_tests
  SOURCES recovery_file_test.cpp
  LIBS kolvar_storage)
