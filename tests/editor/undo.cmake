# Undo and redo, the kept copy of unsaved work and the word after a command: the history and
# the recovery file's keeper on their own, then scripted editor sessions (one killed in a child
# process).
kolvar_test(undo_history_tests
  SOURCES
    undo_history_test.cpp
    recovery_keeper_test.cpp
    editor_undo_test.cpp
    editor_recovery_test.cpp
    editor_notice_test.cpp
  LIBS kolvar_editor_harness)
# The real program in tmux, cut off while editing and started again.
kolvar_test(undo_end_to_end_tests
  SOURCES editor_recovery_end_to_end_test.cpp
  LIBS kolvar_editor_harness kolvar_tmux_harness
  RUNS_KOLVAR)
