#include "pack/PackLoader.h"

#include "pack/NeedsCheck.h"
#include "pack/PackDraft.h"
#include "pack/PackFileParser.h"
#include "pack/PackFiles.h"
#include "pack/Problems.h"
#include "pack/Resolver.h"
#include "pack/SymbolParser.h"
#include "pack/TopicParser.h"

#include <exception>

namespace sullam::pack {
namespace {

namespace fs = std::filesystem;
using namespace loading;

void readFiles(const fs::path& dir, PackDraft& draft, Problems& problems) {
    const std::string packFile = "pack.toml";
    if (const auto root = parseTomlFile(dir, packFile, problems)) {
        readPackFile(*root, packFile, draft, problems);
    } else {
        draft.allFontsRead = false;
        draft.allSoundsRead = false;
    }
    for (const std::string& name : tomlFilesIn(dir / "symbols")) {
        const std::string file = "symbols/" + name;
        if (const auto root = parseTomlFile(dir, file, problems)) {
            readSymbolsFile(*root, file, draft, problems);
        } else {
            draft.allSymbolsRead = false;
        }
    }
    for (const std::string& name : tomlFilesIn(dir / "topics")) {
        const std::string file = "topics/" + name;
        const std::string stem = fs::path(name).stem().string();
        if (const auto root = parseTomlFile(dir, file, problems)) {
            readTopicFile(*root, file, stem, draft, problems);
        } else {
            draft.brokenTopics.insert(stem);
        }
    }
}

}  // namespace

LoadResult loadPack(const fs::path& dir, const ContentNeeds& needs, const FontResolver& fonts,
                    const SvgChecker& svgs) {
    Problems problems;
    try {
        PackDraft draft;
        draft.content.dir = packFolder(dir);
        readFiles(draft.content.dir, draft, problems);
        resolveReferences(draft, fonts, svgs, problems);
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
