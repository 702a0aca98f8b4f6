# Undo and redo, the kept copy of unsaved work and the word after a command: the history and
# the recovery file's keeper on their own, then scripted editor sessions (one killed in a child
# process).
kolvar_test(undo_history_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/undo_history_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recovery_keeper_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_undo_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_recovery_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_notice_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_harness.cpp
  LIBS kolvar_editor)
# The real program in tmux, cut off while editing and started again.
kolvar_test(undo_end_to_end_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor_recovery_end_to_end_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_harness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tui/tmux_harness.cpp
  LIBS kolvar_editor)
add_dependencies(undo_end_to_end_tests kolvar)
