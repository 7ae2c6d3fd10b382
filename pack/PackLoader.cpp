#include "pack/PackLoader.h"

#include "pack/NeedsCheck.h"
#include "pack/FilesAhead.h"
#include "pack/PackDraft.h"
#include "pack/PackFileParser.h"
#include "pack/PackFiles.h"
#include "pack/Problems.h"
#include "pack/Resolver.h"
#include "pack/SymbolParser.h"
#include "pack/TopicParser.h"

#include <exception>
#include <future>
#include <system_error>
#include <string>
#include <vector>

namespace sullam::pack {
namespace {

namespace fs = std::filesystem;
using namespace loading;

// The fonts that pack.toml names are resolved on a thread of their own while the rest
// is read: the first lookup may wait for fontconfig to read its configuration.
std::future<ResolvedFonts> resolveFontsMeanwhile(const PackDraft& draft, const FontResolver& resolver) {
    try {
        return std::async(std::launch::async, resolveFonts, draft.content.fonts, resolver);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, resolveFonts, draft.content.fonts, resolver);
    }
}

// The TOML files are parsed several at once; what each says is read as soon as it is
// parsed, in the same order as ever: pack.toml, the symbols, the topics.
void readFiles(const fs::path& dir, const FontResolver& fontResolver, PackDraft& draft, Problems& problems) {
    const std::string packFile = "pack.toml";
    std::vector<std::string> files{packFile};
    const std::size_t firstSymbols = files.size();
    for (const std::string& name : tomlFilesIn(dir / "symbols")) {
        files.push_back("symbols/" + name);
    }
    const std::size_t firstTopics = files.size();
    for (const std::string& name : tomlFilesIn(dir / "topics")) {
        files.push_back("topics/" + name);
    }
    // A file takes a few tenths of a millisecond: more threads would cost more to start
    // (and keep more memory in their allocators) than they save.
    constexpr std::size_t parseThreads = 3;
    FilesAhead<ParsedToml> parses(files.size(), parseThreads,
                                  [&](std::size_t i) { return parseTomlOutcome(dir, files[i]); });
    std::future<ResolvedFonts> fonts;

    for (std::size_t i = 0; i < files.size(); ++i) {
        ParsedToml parsed = parses.take(i);
        for (LoadError& problem : parsed.problems) {
            problems.add(std::move(problem.pos), std::move(problem.message));
        }
        const std::optional<toml::table>& root = parsed.table;
        const std::string& file = files[i];
        if (i < firstSymbols) {
            if (root) {
                readPackFile(*root, file, draft, problems);
                fonts = resolveFontsMeanwhile(draft, fontResolver);
            } else {
                draft.allFontsRead = false;
                draft.allSoundsRead = false;
            }
        } else if (i < firstTopics) {
            if (root) {
                readSymbolsFile(*root, file, draft, problems);
            } else {
                draft.allSymbolsRead = false;
            }
        } else {
            const std::string stem = fs::path(file).stem().string();
            if (root) {
                readTopicFile(*root, file, stem, draft, problems);
            } else {
                draft.brokenTopics.insert(stem);
            }
        }
    }
    if (fonts.valid()) {
        takeResolvedFonts(draft, fonts.get(), problems);
    }
}

}  // namespace

LoadResult loadPack(const fs::path& dir, const ContentNeeds& needs, const FontResolver& fonts,
                    const SvgChecker& svgs) {
    Problems problems;
    try {
        PackDraft draft;
        draft.content.dir = packFolder(dir);
        readFiles(draft.content.dir, fonts, draft, problems);
        resolveReferences(draft, svgs, problems);
        checkNeeds(draft, needs, problems);
        if (problems.count() == 0) {
            return LoadResult{std::move(draft.content), {}};
        }
    } catch (const std::exception& failure) {
        // Bad content never gets here; running out of memory, or a font resolver
        // that throws, might. Either way the caller gets a report, not an exception.
        problems.add(SourcePos{"pack.toml", 0, 0},
                     std::string("the pack could not be loaded: ") + failure.what());
    }
    return LoadResult{std::nullopt, problems.sorted()};
}

std::string formatErrors(const std::vector<LoadError>& errors) {
    std::string out;
    for (const LoadError& error : errors) {
        out += placeOf(error.pos) + ": " + error.message + "\n";
    }
    return out;
}

}  // namespace sullam::pack
