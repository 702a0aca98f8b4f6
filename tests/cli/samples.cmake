# The sample designs: data/SAMPLES.MIX is rebuilt from data/samples.json with the built binary
# and must equal the committed file; every sample is legal at exactly its tonnage.
find_package(nlohmann_json 3 REQUIRED)
kolvar_test(samples_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/samples_test.cpp
  LIBS kolvar_cli nlohmann_json::nlohmann_json)
add_dependencies(samples_tests kolvar)
