kolvar_test(storage_tests
  SOURCES
    file_safety_test.cpp
    index_file_test.cpp
    index_edit_test.cpp
    index_sharing_test.cpp
    storage_faults_test.cpp
    full_file_test.cpp
    index_stream_test.cpp
    append_rollback_test.cpp
  LIBS kolvar_storage)
