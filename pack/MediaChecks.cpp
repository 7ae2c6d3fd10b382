/*
 * Examines the raw bytes of sounds and pictures and returns the reason for a refusal as a phrase,
 * or nullopt. wavProblem walks the chunks behind the 12-byte header, reading sizes with `little`;
 * formatProblem judges the format chunk, and its block size is then needed to measure the data
 * chunk. svgDeclarationProblem searches the text for declarations without parsing it. Nothing is
 * kept between calls.
 */
#include "pack/MediaChecks.h"

#include "pack/TomlReading.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace sullam::pack::loading {
namespace {

// Reads an unsigned number stored lowest byte first, going from the highest byte down: the bytes
// 0x10 0x27 give 0x27, then 0x2710, which is 10000. The caller must have made sure that `width`
// bytes exist at `at`, and a width above 4 would lose the upper bytes.
std::uint32_t little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i > 0; --i) {
        value = (value << 8U) | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

struct Format {
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t blockAlign = 0;
};

std::optional<std::string> formatProblem(std::string_view body, Format& format) {
    if (body.size() < 16) {
        return "its `fmt ` chunk is too short";
    }
    const std::uint32_t tag = little(body, 0, 2);
    format.channels = little(body, 2, 2);
    format.rate = little(body, 4, 4);
    const std::uint32_t byteRate = little(body, 8, 4);
    format.blockAlign = little(body, 12, 2);
    const std::uint32_t bits = little(body, 14, 2);
    if (tag != 1) {
        return "its samples are not plain PCM (format " + std::to_string(tag) + ")";
    }
    if (bits != 16) {
        return "its samples are " + std::to_string(bits) + "-bit";
    }
    if (format.channels < 1 || format.channels > 8) {
        return "it has " + std::to_string(format.channels) + " channels";
    }
    if (format.rate < 1000 || format.rate > 384000) {
        return "its sample rate is " + std::to_string(format.rate);
    }
    // A 16-bit sample takes two bytes, so stereo at 44100 needs a block of 4 and 176400 bytes per
    // second. The range checks above keep the product within 32 bits (at most 384000 * 16) and the
    // block size above zero, which wavProblem's remainder depends on.
    if (format.blockAlign != format.channels * 2 || byteRate != format.rate * format.blockAlign) {
        return "its `fmt ` chunk does not add up (block size and bytes per second)";
    }
    return std::nullopt;
}

bool startsAt(std::string_view text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) {
        return false;
    }
    return std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, char b) {
                          // toupper is undefined for negative values, and bytes of UTF-8 letters
                          // can be negative as plain char.
                          return std::toupper(static_cast<unsigned char>(a)) ==
                                 std::toupper(static_cast<unsigned char>(b));
                      });
}

}  // namespace

std::optional<std::string> wavProblem(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return "it does not begin as a WAV file (RIFF … WAVE)";
    }
    std::optional<Format> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Compares with the bytes that remain; the loop condition guarantees `body` is not past
        // the end, so the subtraction cannot wrap.
        if (size > bytes.size() - body) {
            return "its " + label(id) + " chunk runs past the end of the file";
        }
        const std::string_view content = bytes.substr(body, static_cast<std::size_t>(size));
        if (id == "fmt ") {
            Format read;
            if (auto problem = formatProblem(content, read)) {
                return problem;
            }
            format = read;
        } else if (id == "data") {
            if (!format) {
                return "its `data` chunk comes before its `fmt ` chunk";
            }
            // With a block of 4 bytes, 12 bytes of data pass, while 10 or none are refused.
            if (content.empty() || content.size() % format->blockAlign != 0) {
                return "its `data` chunk holds no whole number of samples";
            }
            // The first data chunk settles the matter; chunks behind it are not looked at.
            return std::nullopt;
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26, not 25.
        at = body + static_cast<std::size_t>(size) + (size & 1U);  // chunks are padded to even sizes
    }
    return format ? "it has no `data` chunk" : "it has no `fmt ` chunk";
}

std::optional<std::string> svgDeclarationProblem(std::string_view text) {
    // Entities first: they are what expands without end, wherever they are declared.
    for (std::size_t at = text.find("<!"); at != std::string_view::npos; at = text.find("<!", at + 2)) {
        if (startsAt(text, at, "<!ENTITY")) {
            return "it declares entities (<!ENTITY), which the game does not read";
        }
    }
    for (std::size_t at = text.find("<!"); at != std::string_view::npos; at = text.find("<!", at + 2)) {
        if (startsAt(text, at, "<!DOCTYPE")) {
            // Whichever comes first decides: a DOCTYPE that reaches > before any [ passes, one
            // that opens a [ first is refused.
            const std::size_t end = text.find_first_of(">[", at);
            if (end != std::string_view::npos && text[end] == '[') {
                return "its DOCTYPE has an internal subset [ … ], which the game does not read";
            }
        }
    }
    return std::nullopt;
}

}  // namespace sullam::pack::loading
