// The world every unit test runs in (test_world.cpp): a fresh temporary folder that holds nothing,
// made when first asked for and removed when the tests end.
#pragma once

#include <filesystem>

namespace orveltan::testing {

const std::filesystem::path& WorldRoot();

}  // namespace orveltan::testing
