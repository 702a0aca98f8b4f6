# Helpers every test program links: temporary directories, whole files, shell commands, checks
# run without root.
add_library(kolvar_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/temp_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command.cpp)
target_link_libraries(kolvar_test_support PUBLIC GTest::gtest)
target_include_directories(kolvar_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
