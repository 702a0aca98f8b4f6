# The colour set and colour files.
kolvar_test(config_tests
  SOURCES color_set_test.cpp
  LIBS kolvar_config)
