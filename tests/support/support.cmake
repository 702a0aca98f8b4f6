# Helpers every test program links: temporary directories, whole files, shell commands, checks
# run without root, text looked for on a screen however a box wraps it.
add_library(kolvar_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/temp_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_text.cpp)
target_link_libraries(kolvar_test_support PUBLIC GTest::gtest)
target_include_directories(kolvar_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
