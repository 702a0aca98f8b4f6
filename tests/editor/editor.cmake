# Scripted editor sessions, for the editor's test programs.
kolvar_test_library(kolvar_editor_harness
  SOURCES editor_harness.cpp
  LIBS kolvar_editor)

# The screen editor driven through the scripted backend: the command loop and its modes, the
# index-file commands, both form pages and the status panel, and loading a record as the batch
# interface loads it; and whole sessions of the real program in tmux.
kolvar_test(editor_tests
  SOURCES
    editor_loop_test.cpp
    editor_storage_test.cpp
    editor_index_list_test.cpp
    editor_file_safety_test.cpp
    editor_page_one_test.cpp
    editor_page_two_test.cpp
    editor_status_panel_test.cpp
    editor_end_to_end_test.cpp
    editor_terminal_end_to_end_test.cpp
    editor_repeated_keys_test.cpp
    editor_loading_test.cpp
    editor_mtf_test.cpp
  LIBS kolvar_editor_harness kolvar_tmux_harness kolvar_cli nlohmann_json::nlohmann_json
  RUNS_KOLVAR)
