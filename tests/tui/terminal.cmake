# The terminal backend: unit tests of its pure parts (decoding, CP437, colours, damage
# tracking, the signal path) and end-to-end tests of the real backend in tmux.

# The tmux harness, for every end-to-end test of the project.
add_library(kolvar_tmux_harness STATIC ${CMAKE_CURRENT_LIST_DIR}/tmux_harness.cpp)
target_include_directories(kolvar_tmux_harness PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# A small program on the terminal backend that the tmux tests drive.
add_executable(kolvar_terminal_demo ${CMAKE_CURRENT_LIST_DIR}/terminal_demo.cpp)
target_link_libraries(kolvar_terminal_demo PRIVATE kolvar_tui_terminal)

kolvar_test(tui_terminal_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/terminal_key_decoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_color_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_painter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_kind_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_signal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_terminfo_test.cpp
  LIBS kolvar_tui_terminal)

kolvar_test(tui_terminal_end_to_end_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/terminal_tmux_harness_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_demo_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_pty_test.cpp
  LIBS kolvar_tmux_harness)
target_compile_definitions(tui_terminal_end_to_end_tests PRIVATE
  KOLVAR_TERMINAL_DEMO="$<TARGET_FILE:kolvar_terminal_demo>")
add_dependencies(tui_terminal_end_to_end_tests kolvar_terminal_demo)
