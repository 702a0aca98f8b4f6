# The undo history and the session's recovery file on their own, without a screen.
kolvar_test(undo_history_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/undo_history_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recovery_keeper_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_harness.cpp
  LIBS kolvar_editor)
