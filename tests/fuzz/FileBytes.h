#pragma once
// A whole file as bytes, for the fuzzer's own reading of packs and results.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sullam::fuzz {

// The file's bytes, or "" when it cannot be read.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    return bytes.str();
}

}  // namespace sullam::fuzz
