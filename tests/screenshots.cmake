# The README's pictures: a program that draws them from scripted runs (`make screenshots`), and a
# test that fails when a committed picture is no longer what the program draws.
set(ORVELTAN_SCREENSHOTS ${PROJECT_SOURCE_DIR}/tools/screenshots)
add_executable(orveltan_screenshots ${ORVELTAN_SCREENSHOTS}/screenshots.cpp ${ORVELTAN_SCREENSHOTS}/svg_screen.cpp)
target_include_directories(orveltan_screenshots PRIVATE ${ORVELTAN_SCREENSHOTS})
orveltan_warnings(orveltan_screenshots)
target_link_libraries(orveltan_screenshots PRIVATE orveltan_cli orveltan_app orveltan_test_program
  orveltan_test_current_folder orveltan_test_installed_data_folder)
target_compile_definitions(orveltan_screenshots PRIVATE ORVELTAN_SHIPPED_DATA="${PROJECT_SOURCE_DIR}/data")

add_test(NAME screenshots.match COMMAND orveltan_screenshots --check ${PROJECT_SOURCE_DIR}/doc/images)

add_executable(orveltan_screenshot_tests
  ${ORVELTAN_SCREENSHOTS}/svg_screen_test.cpp ${ORVELTAN_SCREENSHOTS}/svg_screen.cpp)
target_include_directories(orveltan_screenshot_tests PRIVATE ${ORVELTAN_SCREENSHOTS})
target_link_libraries(orveltan_screenshot_tests PRIVATE orveltan_console GTest::gtest GTest::gtest_main)
gtest_discover_tests(orveltan_screenshot_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
