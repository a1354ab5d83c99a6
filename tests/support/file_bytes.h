#pragma once
// Whole files as bytes, for tests that prepare inputs and compare outputs byte for byte.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qx::test {

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's contents with bytes (creating it).
inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace qx::test
