#pragma once
// The SVG check that the pack loader takes (SvgChecker): each picture parsed with
// librsvg, as the drawing code will read it, at load time rather than when it is
// first drawn. In its own small library, sullam_svgcheck, so that the core stays free
// of drawing libraries (librsvg's handle is only named here, never defined).

#include "pack/FilesAhead.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using RsvgHandle = struct _RsvgHandle;  // as librsvg names it

namespace sullam::pack {

// Nothing when `file` is an SVG picture that librsvg parses, or why it is not. A
// picture that declares entities or a DOCTYPE with an internal subset is refused
// before it is parsed, and the parse reads no other file.
std::optional<std::string> parseSvgFile(const std::filesystem::path& file);

struct SvgHandleUnref {
    void operator()(RsvgHandle* handle) const;
};

// A picture as the check parsed it: the drawing code takes it over rather than read
// and parse the file a second time.
struct ParsedSvg {
    std::string bytes;                                 // the file as read
    std::unique_ptr<RsvgHandle, SvgHandleUnref> handle;  // read from `bytes`
};

// The same check as parseSvgFile, which keeps what it parsed. The pictures of a folder
// can be parsed ahead, on a few threads of their own, while the loader still reads the
// text files: `check` then takes the answer over, waiting for it if need be. A file
// not parsed ahead is parsed when it is checked. Each handle is used by one thread at a
// time: a worker's handle passes to the thread that checks, and on with `take`.
class SvgParses {
public:
    SvgParses();
    SvgParses(const SvgParses&) = delete;
    SvgParses& operator=(const SvgParses&) = delete;
    ~SvgParses();

    // Starts parsing every *.svg file under `dir` (call once, before any `check`).
    void parseAhead(const std::filesystem::path& dir);

    // What parseSvgFile(file) says; a picture that passes is kept under `file`.
    std::optional<std::string> check(const std::filesystem::path& file);

    // The pictures that passed, by the path each was checked under. What was parsed
    // ahead and never checked is dropped.
    std::map<std::string, ParsedSvg> take();

private:
    struct Outcome {
        std::optional<std::string> problem;
        ParsedSvg parsed;
    };

    std::vector<std::filesystem::path> ahead_;  // canonical paths, parsed ahead
    std::vector<char> taken_;                   // whether ahead_[i]'s outcome was taken
    std::unique_ptr<FilesAhead<Outcome>> work_;
    std::map<std::string, ParsedSvg> kept_;
};

}  // namespace sullam::pack
