# The terminal backend: unit tests of its pure parts (decoding, colours, damage tracking, the
# signal path, terminfo strings) and end-to-end tests of the real backend in tmux.

# The tmux harness, for every end-to-end test of the project.
kolvar_test_library(kolvar_tmux_harness
  SOURCES tmux_harness.cpp)

# A small program on the terminal backend that the tmux tests drive.
add_executable(kolvar_terminal_demo ${CMAKE_CURRENT_LIST_DIR}/terminal_demo.cpp)
target_link_libraries(kolvar_terminal_demo PRIVATE kolvar_tui_terminal)

kolvar_test(tui_terminal_tests
  SOURCES
    terminal_key_decoder_test.cpp
    terminal_color_test.cpp
    terminal_painter_test.cpp
    terminal_escape_sink_test.cpp
    terminal_kind_test.cpp
    terminal_signal_test.cpp
    terminal_terminfo_test.cpp
  LIBS kolvar_tui_terminal)

kolvar_test(tui_terminal_end_to_end_tests
  SOURCES
    terminal_tmux_harness_test.cpp
    terminal_demo_test.cpp
    terminal_pty_test.cpp
  LIBS kolvar_tmux_harness)
target_compile_definitions(tui_terminal_end_to_end_tests PRIVATE
  KOLVAR_TERMINAL_DEMO="$<TARGET_FILE:kolvar_terminal_demo>")
add_dependencies(tui_terminal_end_to_end_tests kolvar_terminal_demo)
