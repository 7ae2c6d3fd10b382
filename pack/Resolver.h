#pragma once
// The second phase of loading: every name the content uses must lead somewhere.
// Symbols, fonts, sounds and topic texts named by the content exist; the files it
// names are readable inside the pack; fonts are installed; no symbol contains itself.
// What is found is filled in: resolved paths, font families and topic texts.

#include "pack/PackDraft.h"
#include "pack/PackLoader.h"
#include "pack/Problems.h"

#include <map>
#include <string>

namespace sullam::pack::loading {

// Every SVG is checked for entity declarations, then parsed by `svgs` when given;
// every sound is decoded as a WAV file. The fonts are resolved apart, below.
void resolveReferences(PackDraft& draft, const SvgChecker& svgs, Problems& problems);

// The family each font resolves to (the first of its family and fallbacks that
// `resolver` finds), by key, and a problem for each font that finds none. Works on a
// copy, so that it can run while the other files are read.
struct ResolvedFonts {
    std::map<std::string, std::string> families;
    Problems problems;
};
ResolvedFonts resolveFonts(std::map<std::string, Font, std::less<>> fonts, const FontResolver& resolver);
// Fills in the resolved families and adds the problems.
void takeResolvedFonts(PackDraft& draft, ResolvedFonts resolved, Problems& problems);

// Reports every way a symbol can contain itself through its children, once per loop.
void reportCycles(const PackDraft& draft, Problems& problems);

// Reports symbols that nest deeper than kMaxNesting through their instances, or whose
// one frame creates more than kMaxClipsPerFrame clips: once, where the excess begins.
void reportOversizedNesting(const PackDraft& draft, Problems& problems);

}  // namespace sullam::pack::loading
