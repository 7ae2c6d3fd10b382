/*
 * Collects load problems, orders them for the report and builds the pieces of text that messages
 * are made of. Problems::add recognizes a repeat by the place, as placeOf writes it, together with
 * the message; sorted works on a copy and leaves the collection as it was.
 */
#include "pack/Problems.h"

#include <algorithm>
#include <tuple>

namespace sullam::pack::loading {

void Problems::add(SourcePos pos, std::string message) {
    ++added_;
    // The copies of a repeated child share its place: their common mistake is one.
    if (!seen_.emplace(placeOf(pos), message).second) {
        return;
    }
    errors_.push_back(LoadError{std::move(pos), std::move(message)});
}

std::vector<LoadError> Problems::sorted() const {
    std::vector<LoadError> out = errors_;
    // Stable, so problems found at one place keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const LoadError& a, const LoadError& b) {
        return std::tie(a.pos.file, a.pos.line, a.pos.column) <
               std::tie(b.pos.file, b.pos.line, b.pos.column);
    });
    return out;
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 letters stay readable.
        if (byte >= 0x20U && byte != 0x7FU) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\0') {
            out += "\\0";
        } else {
            constexpr const char* kHex = "0123456789abcdef";
            // Two hex digits, high half first: byte 27 has halves 1 and 11 and becomes `\x1b`.
            out += "\\x";
            out += kHex[byte >> 4U];
            out += kHex[byte & 0xFU];
        }
    }
    return out;
}

std::string placeOf(const SourcePos& pos) {
    if (pos.line <= 0) {
        return escaped(pos.file);
    }
    return escaped(pos.file) + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column);
}

std::string listed(const std::vector<std::string>& items, const char* lastJoin) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // The last join goes before the final item: with " or ", three items give "a, b or c"
            // and two give "a or b". One item stands alone, and an empty list gives an empty
            // string.
            out += (i + 1 == items.size()) ? lastJoin : ", ";
        }
        out += items[i];
    }
    return out;
}

}  // namespace sullam::pack::loading
