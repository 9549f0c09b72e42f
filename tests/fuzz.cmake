# The location-file fuzzer: built with clang in its own tree under the build directory and run for
# a few seconds over its corpus; skipped where clang is not installed.
add_test(NAME fuzz.location
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run_fuzz.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/fuzz 5)
set_tests_properties(fuzz.location PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 LABELS fuzz)
