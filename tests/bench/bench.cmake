# The bench programs' own parts: the terminal screen pty_session reads the editor's output on,
# checked against the output the terminal backend really writes.
kolvar_test(bench_terminal_screen_tests
  SOURCES
    terminal_screen_test.cpp
    terminfo_strings.cpp
    ../../bench/terminal_screen.cpp
  LIBS kolvar_tui_terminal)
target_include_directories(bench_terminal_screen_tests PRIVATE ${PROJECT_SOURCE_DIR})
