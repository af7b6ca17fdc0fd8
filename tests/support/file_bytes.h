// A file's whole contents, for tests that compare what the game wrote or break a copy of an asset.
// A file that cannot be read gives an empty string; the test's own assertion then says why it cares.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pm::testing {

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace pm::testing
