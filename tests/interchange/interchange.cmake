# MTF files in and out: the reader, the mapping both ways, the writer and the names table, on
# the shipped tables and small MTF files written for the tests (fixtures/mtf).
kolvar_test(interchange_tests
  SOURCES mtf_names_test.cpp mtf_import_test.cpp mtf_export_test.cpp
  LIBS kolvar_interchange)
