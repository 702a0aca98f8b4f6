# What is not the domain: text formatting and the PC character set.
kolvar_test(base_tests
  SOURCES
    text_format_test.cpp
    cp437_test.cpp
  LIBS kolvar_base)
