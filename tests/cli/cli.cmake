kolvar_test(cli_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/batch_test.cpp
  LIBS kolvar_cli)
