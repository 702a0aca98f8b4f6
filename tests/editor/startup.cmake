kolvar_test(startup_tests
  SOURCES startup_test.cpp
  LIBS kolvar_editor)
