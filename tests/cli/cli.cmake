kolvar_test(cli_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/batch_test.cpp ${CMAKE_CURRENT_LIST_DIR}/json_interchange_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/batch_file_safety_test.cpp
  LIBS kolvar_cli)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(cli_tests PRIVATE nlohmann_json::nlohmann_json)  # the exported form

# The program as a process: failing standard output, a closed pipe, the locale.
kolvar_test(batch_process_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/batch_process_test.cpp)
add_dependencies(batch_process_tests kolvar)

kolvar_test(startup_end_to_end_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_e2e_test.cpp
  LIBS kolvar_tmux_harness)
add_dependencies(startup_end_to_end_tests kolvar)

add_test(NAME install_test COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${PROJECT_BINARY_DIR})
