kolvar_test(editor_soak_tests
  SOURCES editor_soak_test.cpp
  LIBS kolvar_editor)
