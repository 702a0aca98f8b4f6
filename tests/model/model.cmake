# The design model: the record and its number format, the tables, the text helpers
# (model_tests), and the recalculation with its slots, checks, costs and index line
# (model_recalc_tests).
kolvar_test_library(kolvar_model_fixture
  SOURCES model_fixture.cpp
  LIBS kolvar_model)

kolvar_test(model_tests
  SOURCES
    float48_test.cpp
    mech_record_test.cpp
    tables_test.cpp
  LIBS kolvar_model)

kolvar_test(model_recalc_tests
  SOURCES
    recalc_weights_test.cpp
    critical_slots_test.cpp
    construction_checks_test.cpp
    cost_and_value_test.cpp
    heat_balance_test.cpp
    index_line_test.cpp
    robustness_test.cpp
  LIBS kolvar_model_fixture)
