/*
 * Reads input bytes into bounded lines, checks a line's bytes and makes a line printable for a
 * message. The steps stand apart: reading looks only at line breaks and length, so control bytes
 * and broken UTF-8 reach the check, and the printing copes with both. The check and the printing
 * share one test for UTF-8 sequences, so they agree on where a character ends.
 */
#include "tools/InputLine.h"

#include <array>
#include <istream>
#include <streambuf>

namespace sullam::tools {
namespace {

// The length of the well-formed UTF-8 sequence that starts at `i`, or 0 where there is
// none: a stray continuation byte, a sequence cut short, an overlong form, a surrogate
// or a code point above U+10FFFF.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // This must come before the second byte is read, which could otherwise lie past the end.
    if (i + length > s.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = i + 2; k < i + length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string hexByte(unsigned char c) {
    static constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    return {'\\', 'x', digits[c >> 4], digits[c & 0xF]};
}

}  // namespace

LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) {
        return LineRead::End;
    }
    using Traits = std::streambuf::traits_type;
    bool any = false;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            // Reading from the buffer directly sets no stream state, so it is set here, and the
            // next call returns End. Input that is just ab, without a line break, gives Line first
            // and End after it.
            in.setstate(std::ios::eofbit);
            return any ? LineRead::Line : LineRead::End;
        }
        any = true;
        if (Traits::to_char_type(c) == '\n') {
            return LineRead::Line;
        }
        // The line break is tested first, so a line of exactly kLongestLine bytes is still a Line.
        if (line.size() == kLongestLine) {
            return LineRead::TooLong;
        }
        line.push_back(Traits::to_char_type(c));
    }
}

std::optional<std::string> byteProblem(std::string_view line) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c != '\t' && isControl(c)) {
            // hexByte gives \x1b for an escape byte; dropping the backslash and putting 0 in front
            // makes 0x1b. Positions count bytes from 1.
            return "a control byte (0" + hexByte(c).substr(1) + ") at byte " + std::to_string(i + 1) +
                   "; expected text, blanks and tabs";
        }
        const std::size_t length = utf8Length(line, i);
        if (length == 0) {
            return "bytes that are not UTF-8 at byte " + std::to_string(i + 1);
        }
        i += length;
    }
    return std::nullopt;
}

std::string shownLine(std::string_view line, bool whole) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < line.size() && i < kShownBytes) {
        const auto c = static_cast<unsigned char>(line[i]);
        const std::size_t length = utf8Length(line, i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (length == 0 || isControl(c)) {
            out += hexByte(c);
        } else {
            // With 59 plain bytes before a two-byte character, 59 + 2 exceeds 60, so the shown
            // text ends after 59 bytes.
            if (i + length > kShownBytes) {
                break;  // a character is shown whole or not at all
            }
            out.append(line.substr(i, length));
            i += length;
            continue;
        }
        ++i;
    }
    out += '"';
    if (i < line.size() || !whole) {
        // The dots go inside the closing quote: a line of 100 plain letters is shown as 60
        // letters, the dots, the quote and (100 bytes).
        out.insert(out.size() - 1, "...");
        out += whole ? " (" + std::to_string(line.size()) + " bytes)"
                     : " (more than " + std::to_string(kLongestLine) + " bytes)";
    }
    return out;
}

}  // namespace sullam::tools
