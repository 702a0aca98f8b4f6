# The key reader's notice on the message line, its idle hook and the scripted clock.
kolvar_test(ui_notice_tests
  SOURCES notice_test.cpp
  LIBS kolvar_tui)
