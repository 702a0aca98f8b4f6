# The sample designs: data/SAMPLES.MIX is rebuilt from data/samples.json with the built binary
# and must equal the committed file; every sample is legal at exactly its tonnage.
kolvar_test(samples_tests
  SOURCES samples_test.cpp
  LIBS kolvar_cli nlohmann_json::nlohmann_json
  RUNS_KOLVAR)
