# The colour set and colour files.
kolvar_test(config_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/color_set_test.cpp
  LIBS kolvar_config)
