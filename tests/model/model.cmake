# The design model: the record and its number format, the tables, the text helpers
# (model_tests), and the recalculation with its slots, checks, costs and index line
# (model_recalc_tests).
add_library(kolvar_model_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/model_fixture.cpp)
target_link_libraries(kolvar_model_fixture PUBLIC kolvar_model)

kolvar_test(model_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/float48_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mech_record_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cp437_test.cpp
  LIBS kolvar_model)

kolvar_test(model_recalc_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/recalc_weights_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/critical_slots_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/construction_checks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cost_and_value_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/index_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/robustness_test.cpp
  LIBS kolvar_model_fixture)
