# The colour picker and the colour menu, through the scripted backend.
kolvar_test(color_menu_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/color_picker_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/color_menu_test.cpp
  LIBS kolvar_config)
