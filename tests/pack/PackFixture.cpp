/*
 * Lays out content packs on disk and hands them to the real loader, with a fixed font list so that
 * results don't depend on the machine. The constructor of PackDir makes an empty pack folder and
 * the destructor deletes it; between the two, tests write and remove files, then call load, or
 * errors for the report as text. Nothing is read until load, so files may be written in whatever
 * order suits a test. The free functions supply the contents.
 */
#include "tests/pack/PackFixture.h"

#include "pack/SvgCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace sullam::testing {

namespace fs = std::filesystem;

PackDir::PackDir() {
    std::random_device seed;
    const fs::path base = fs::temp_directory_path() / "sullam-pack-tests";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "pack";
    // Parameterised tests have slashes in their gtest names. Left in, a slash would split the name
    // into nested folders, and root_ would be just the innermost one, so the destructor would
    // leave the outer ones behind.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    root_ = base / (name + "-" + std::to_string(seed()));
    dir_ = root_ / "pack";
    fs::create_directories(dir_);
}

PackDir::~PackDir() {
    // The overload taking an error_code reports a failed delete without throwing; a
    // filesystem_error leaving this destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

PackDir& PackDir::write(const std::string& file, std::string_view text) {
    const fs::path full = dir_ / file;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << text;
    return *this;
}

void PackDir::remove(const std::string& file) { fs::remove(dir_ / file); }

pack::LoadResult PackDir::load(const pack::ContentNeeds& needs) const {
    return pack::loadPack(dir_, needs, testFonts(), pack::parseSvgFile);
}

std::string PackDir::errors(const pack::ContentNeeds& needs) const {
    return pack::formatErrors(load(needs).errors);
}

pack::FontResolver testFonts() {
    return [](const std::string& family) -> std::optional<std::string> {
        if (family == "Amiri" || family == "DejaVu Sans") {
            return family;
        }
        return std::nullopt;
    };
}

std::string wavBytes(int samples) {
    const auto word = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xFFU);
        }
        return out;
    };
    // Two bytes for a 16-bit mono sample. With 8 samples the data is 16 bytes, the RIFF size is 36
    // + 16 = 52, and the whole file is 60 bytes, because that size leaves out the first 8.
    const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
    return "RIFF" + word(36 + dataBytes, 4) + "WAVE" + "fmt " + word(16, 4) + word(1, 2) +
           word(1, 2) + word(8000, 4) + word(16000, 4) + word(2, 2) + word(16, 2) + "data" +
           word(dataBytes, 4) + std::string(dataBytes, '\0');
}

std::string fifteenQuestions() {
    std::string out;
    for (int n = 1; n <= 15; ++n) {
        const std::string q = std::to_string(n);
        out += "\n[[question]]\nnumber = " + q + "\ntext = \"سؤال " + q +
               "\"\nanswers = [\"right " + q + "\", \"wrong " + q + "a\", \"wrong " + q +
               "b\", \"wrong " + q + "c\"]\nfriend = \"friend " + q + "\"\n";
    }
    return out;
}

std::string goodPackToml() {
    return R"(
[stage]
title = "سُلَّم"
width = 800
height = 600
fps = 30
background = "#0b1a3a"
root = "shell"

[fonts.arabic]
family = "Missing Naskh"
fallbacks = ["Amiri"]

[fonts.latin]
family = "DejaVu Sans"

[sounds]
click = "sounds/click.wav"
)";
}

// The files refer to one another: the shell uses the button, the click sound, the star, both fonts
// and question 2 of the spring topic. Renaming or dropping one of these means changing the shell
// too.
void writeGoodPack(PackDir& pack) {
    pack.write("pack.toml", goodPackToml());
    pack.write("sounds/click.wav", wavBytes());
    pack.write("art/star.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
    pack.write("symbols/buttons.toml", R"([[symbol]]
name = "back_button"
button = true
frames = 2
stops = "all"

[[symbol.child]]
rect = { w = 120, h = 40, radius = 8, fill = "#f2b705", stroke = "#ffffff80", stroke_width = 2 }
)");
    pack.write("symbols/shell.toml", R"([[symbol]]
name = "shell"
frames = 4
stops = [3, 1]

[[symbol.sound]]
frame = 2
sound = "click"

[[symbol.child]]
name = "back"
frames = [2, 4]
symbol = "back_button"
x = 10
y = 20
keys = [{ frame = 3, y = 40, alpha = 0.5 }, { frame = 4, x = 30, scale = 3 }]

[[symbol.child]]
svg = { file = "art/star.svg", w = 50, h = 50 }
scale_x = 2
rotation = 90

[[symbol.child]]
name = "title"
frames = 1
text = { topic = "spring", field = "q2.answer3", font = "arabic", size = 30, color = "#ffffff", w = 300, h = 60, align = "start", direction = "ltr", bold = true, line_height = 1.5 }

[[symbol.child]]
text = { text = "ابدأ", font = "latin", w = 100, h = 20 }

[[symbol.child]]
ellipse = { w = 10, h = 20, gradient = ["#000000", "#ff0000"] }
)");
    pack.write(
        "topics/spring.toml",
        "key = \"spring\"\ntitle = \"الربيع\"\nadvice = \"read slowly\"\n" + fifteenQuestions());
}

}  // namespace sullam::testing
