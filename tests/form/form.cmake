# The form's values and rules apart from any screen: the copy steps between record and form,
# the form pass and loading a record.
kolvar_test(form_tests
  SOURCES form_pass_test.cpp load_design_test.cpp index_query_test.cpp load_changes_test.cpp
  LIBS kolvar_form)
