#include "display/render/FontLookup.h"

#include "display/render/Deleters.h"
#include "display/render/Renderer.h"

#include <algorithm>
#include <cctype>

namespace sullam::render {
namespace {

bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::vector<std::string> matchedFamilies(const std::string& family) {
    std::vector<std::string> names;
    // Built field by field rather than parsed, so a family with ':' or '-' in its
    // name is taken as a name.
    FcPatternPtr pattern(FcPatternCreate());
    if (!pattern) {
        return names;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) {
        return names;
    }
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const FcPatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch) {
        return names;
    }
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        names.emplace_back(reinterpret_cast<const char*>(name));
    }
    return names;
}

std::string substituteFamily(const std::string& family) {
    std::vector<std::string> names = matchedFamilies(family);
    return names.empty() ? family : names.front();
}

std::optional<std::string> resolveFontFamily(const std::string& family) {
    if (family.empty()) {
        return std::nullopt;
    }
    // A listing, not a match: whether an installed font carries the name is all that
    // is asked, and a match runs every substitution rule of the configuration and
    // sorts every font, a good part of a millisecond a family.
    FcPatternPtr pattern(FcPatternCreate());
    const FcObjectSetPtr wanted(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !wanted) {
        return std::nullopt;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const FcFontSetPtr fonts(FcFontList(nullptr, pattern.get(), wanted.get()));
    if (!fonts) {
        return std::nullopt;
    }
    for (int f = 0; f < fonts->nfont; ++f) {
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(fonts->fonts[f], FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            const std::string found(reinterpret_cast<const char*>(name));
            if (sameName(found, family)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

}  // namespace sullam::render
