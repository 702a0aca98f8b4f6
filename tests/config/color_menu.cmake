# The colour picker and the colour menu, through the scripted backend.
kolvar_test(color_menu_tests
  SOURCES color_picker_test.cpp color_menu_test.cpp
  LIBS kolvar_config)
