# The toolkit: drawing, windows, the key reader, message boxes, forms, fields, lists and the
# file dialog, all driven through the scripted backend.
kolvar_test(tui_tests
  SOURCES
    draw_test.cpp
    ui_test.cpp
    message_box_test.cpp
    form_test.cpp
    text_field_test.cpp
    list_window_test.cpp
    directory_listing_test.cpp
    file_dialog_test.cpp
    path_display_test.cpp
    screen_text_test.cpp
  LIBS kolvar_tui)
