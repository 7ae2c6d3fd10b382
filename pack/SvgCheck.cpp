/*
 * Checks pictures by parsing them with librsvg and keeps the parses that pass for the caller.
 * parseInto holds the whole check; parseSvgFile throws its parse away, while SvgParses stores it.
 * The calls go in order: parseAhead lists a folder and sets up parsing on a few threads, check
 * claims those results or parses on the spot, and take hands over what was kept and ends the work.
 */
#include "pack/SvgCheck.h"

#include "pack/Limits.h"
#include "pack/MediaChecks.h"
#include "pack/PackFiles.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>
#include <utility>

namespace sullam::pack {
namespace {

// GLib objects are reference counted, so this gives up one reference. unique_ptr does not call its
// deleter for null, so no test is needed.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using StreamPtr = std::unique_ptr<GInputStream, ObjectUnref>;
using HandlePtr = std::unique_ptr<RsvgHandle, SvgHandleUnref>;
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

// The check, keeping the parse when it passes.
std::optional<std::string> parseInto(const std::filesystem::path& file, ParsedSvg& parsed) {
    std::error_code error;
    // The size is asked for before reading, so an oversized file is not loaded into memory.
    const auto bytes = std::filesystem::file_size(file, error);
    if (error || bytes > loading::kMaxSvgBytes) {
        return std::string(error ? "it cannot be read" : "it is too large");
    }
    auto text = loading::readWhole(file);
    if (!text) {
        return std::string("it cannot be read");
    }
    if (auto problem = loading::svgDeclarationProblem(*text)) {
        return problem;
    }
    if (auto problem = loading::svgSizeProblem(*text)) {
        return problem;
    }
    // From memory, with no base file: references to other files cannot be followed.
    const StreamPtr stream(g_memory_input_stream_new_from_data(
        text->data(), static_cast<gssize>(text->size()), nullptr));
    GError* raw = nullptr;
    // The stream neither copies nor frees the text it was given, so `text` must stay alive and
    // unchanged until this call returns.
    HandlePtr handle(rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, &raw));
    // Takes ownership of the error at once, so it is freed on each way out below.
    const ErrorPtr failure(raw);
    if (!handle) {
        std::string why = failure != nullptr && failure->message != nullptr ? failure->message
                                                                             : "librsvg cannot parse it";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) {
            why.pop_back();  // the report puts one problem on one line
        }
        return why;
    }
    // `parsed` is filled in only here, after the last test; on a problem it stays as the caller
    // passed it.
    parsed.bytes = std::move(*text);
    parsed.handle = std::move(handle);
    return std::nullopt;
}

// Gives one spelling to a file reached by different paths, so that paths can be compared. One that
// cannot be resolved is kept as written.
std::filesystem::path canonicalOrSame(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(file, error);
    return error ? file : real;
}

}  // namespace

void SvgHandleUnref::operator()(RsvgHandle* handle) const { g_object_unref(handle); }

std::optional<std::string> parseSvgFile(const std::filesystem::path& file) {
    ParsedSvg dropped;
    return parseInto(file, dropped);
}

SvgParses::SvgParses() = default;

SvgParses::~SvgParses() = default;

void SvgParses::parseAhead(const std::filesystem::path& dir) {
    std::error_code error;
    // An error ends the listing early. A picture missed that way is still parsed when check asks
    // for it.
    for (std::filesystem::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".svg" && it->is_regular_file(error)) {
            ahead_.push_back(canonicalOrSame(it->path()));
        }
    }
    taken_.assign(ahead_.size(), 0);
    // A picture takes a fraction of a millisecond to parse: a few threads are enough.
    constexpr std::size_t maxThreads = 4;
    // The worker reads `ahead_` through `this`, so the list must be complete before this point and
    // the object must stay in place while the work runs.
    work_ = std::make_unique<FilesAhead<Outcome>>(ahead_.size(), maxThreads, [this](std::size_t i) {
        Outcome outcome;
        outcome.problem = parseInto(ahead_[i], outcome.parsed);
        return outcome;
    });
}

std::optional<std::string> SvgParses::check(const std::filesystem::path& file) {
    const std::string key = file.string();
    // Only parses that passed are kept, so a known key means that there is no problem.
    if (kept_.contains(key)) {
        return std::nullopt;
    }
    const std::filesystem::path real = canonicalOrSame(file);
    for (std::size_t i = 0; work_ && i < ahead_.size(); ++i) {
        // A result can be claimed once, hence the mark. If `b.svg` links to `a.svg`, both entries
        // hold the same real path: the first check claims one slot and the check under the other
        // name claims the second.
        if (ahead_[i] == real && taken_[i] == 0) {
            taken_[i] = 1;
            Outcome outcome = work_->take(i);
            if (!outcome.problem) {
                kept_.emplace(key, std::move(outcome.parsed));
            }
            return outcome.problem;
        }
    }
    // Not parsed ahead, or taken already under another path: parsed again.
    ParsedSvg parsed;
    std::optional<std::string> problem = parseInto(file, parsed);
    if (!problem) {
        kept_.emplace(key, std::move(parsed));
    }
    return problem;
}

std::map<std::string, ParsedSvg> SvgParses::take() {
    work_.reset();  // what is under way is waited for; the rest is not parsed
    // The exchange leaves `kept_` empty, so a second call gives an empty map.
    return std::exchange(kept_, {});
}

}  // namespace sullam::pack
