kolvar_test(cli_tests
  SOURCES batch_test.cpp batch_mtf_test.cpp json_interchange_test.cpp batch_file_safety_test.cpp
  LIBS kolvar_cli nlohmann_json::nlohmann_json)  # the exported form

# The program as a process: failing standard output, a closed pipe, the locale.
kolvar_test(batch_process_tests
  SOURCES batch_process_test.cpp
  RUNS_KOLVAR)

kolvar_test(startup_end_to_end_tests
  SOURCES startup_e2e_test.cpp
  LIBS kolvar_tmux_harness
  RUNS_KOLVAR)

add_test(NAME install_test COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${PROJECT_BINARY_DIR})
