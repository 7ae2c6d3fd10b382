#pragma once
// A content pack written to a fresh temporary folder, file by file, for the loader's
// tests: a small good pack to start from, which a test changes or adds files to.

#include "pack/PackLoader.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace sullam::testing {

class PackDir {
public:
    PackDir();
    ~PackDir();
    PackDir(const PackDir&) = delete;
    PackDir& operator=(const PackDir&) = delete;

    // Writes (or replaces) `file`, relative to the pack folder; creates its folders.
    PackDir& write(const std::string& file, std::string_view text);
    void remove(const std::string& file);
    const std::filesystem::path& path() const { return dir_; }

    // With the test fonts and the real SVG check.
    pack::LoadResult load(const pack::ContentNeeds& needs = {}) const;
    // The whole report of a load, "" when it loaded.
    std::string errors(const pack::ContentNeeds& needs = {}) const;

private:
    std::filesystem::path root_;  // holds the pack folder and room to escape into
    std::filesystem::path dir_;
};

// Fonts "installed" for the tests.
pack::FontResolver testFonts();

// A good small pack: stage, two fonts, a sound, an svg, a button, a shell of four
// frames and a topic with fifteen questions.
void writeGoodPack(PackDir& pack);

// The pack.toml of the good pack.
std::string goodPackToml();

// A short sound as the game's sounds are: RIFF WAV, 16-bit PCM, mono, 8 kHz.
std::string wavBytes(int samples = 8);

// The [[question]] tables of a topic: fifteen, numbered and worded after their number.
std::string fifteenQuestions();

}  // namespace sullam::testing
