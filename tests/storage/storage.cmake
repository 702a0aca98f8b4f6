kolvar_test(storage_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/file_safety_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/index_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/index_edit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/index_sharing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/storage_faults_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/storage_speed_test.cpp
  LIBS kolvar_storage)
