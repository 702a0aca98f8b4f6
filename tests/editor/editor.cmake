# The screen editor driven through the scripted backend: the command loop and its modes, the
# index-file commands, both form pages and the status panel, and loading a record as the batch
# interface loads it; and one whole session of the real program in tmux (the tmux harness of
# tests/tui is compiled in).
kolvar_test(editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor_harness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_loop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_storage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_file_safety_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_page_one_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_page_two_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_status_panel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_end_to_end_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_terminal_end_to_end_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_speed_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_loading_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tui/tmux_harness.cpp
  LIBS kolvar_editor kolvar_cli)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(editor_tests PRIVATE nlohmann_json::nlohmann_json)
# The end-to-end test runs the program itself.
add_dependencies(editor_tests kolvar)
