# The random-keys soak test: its own binary, so its run time and its key count stay apart from the
# unit tests. The sanitizer build runs fewer keys; ORVELTAN_SOAK_KEYS overrides either count.
add_executable(orveltan_soak soak/soak_test.cpp)
orveltan_warnings(orveltan_soak)
target_link_libraries(orveltan_soak PRIVATE orveltan_app orveltan_test_program orveltan_test_current_folder
  orveltan_test_installed_data_folder GTest::gtest GTest::gtest_main)
if(ORVELTAN_SANITIZE)
  set(ORVELTAN_SOAK_KEYS 50000)
else()
  set(ORVELTAN_SOAK_KEYS 100000)
endif()
target_compile_definitions(orveltan_soak PRIVATE
  ORVELTAN_SOAK_KEYS=${ORVELTAN_SOAK_KEYS} ORVELTAN_SHIPPED_DATA="${PROJECT_SOURCE_DIR}/data")
add_test(NAME soak.random_keys COMMAND orveltan_soak)
set_tests_properties(soak.random_keys PROPERTIES TIMEOUT 900 LABELS soak)
