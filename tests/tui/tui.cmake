# The toolkit: drawing, windows, the key reader, message boxes, forms, fields, lists and the
# file dialog, all driven through the scripted backend.
kolvar_test(tui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/draw_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_field_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/directory_listing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/path_display_test.cpp
  LIBS kolvar_tui)
