# The undo history on its own, without a screen.
kolvar_test(undo_history_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/undo_history_test.cpp
  LIBS kolvar_editor)
