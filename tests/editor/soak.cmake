kolvar_test(editor_soak_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_soak_test.cpp
  LIBS kolvar_editor)
