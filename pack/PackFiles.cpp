/*
 * Turns a name written in a pack into a file that may be read, or into a message saying why not.
 * checkFile first judges the spelling of the name without touching the disk, then gives the joined
 * path to problemOf, which asks the file system. parseTomlFile runs that check, reads the bytes
 * with readWhole and parses them; parseTomlOutcome gives it a Problems of its own, so parses on
 * several threads share no collection. The folder passed as `dir` must already be resolved, as
 * packFolder gives it, because the containment test compares it with a canonical path part by
 * part.
 */
#include "pack/PackFiles.h"

#include "pack/Limits.h"
#include "pack/TomlReading.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace sullam::pack::loading {

namespace fs = std::filesystem;

namespace {

// The shift drops the remainder: 1572864 bytes reads as "1 MB", while 1048575 still reads as
// "1048575 bytes".
std::string bytesText(std::uintmax_t bytes) {
    if (bytes >= (std::uintmax_t{1} << 20U)) {
        return std::to_string(bytes >> 20U) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

// Whether `path` (canonical) lies in `dir` (canonical) or is it.
bool inside(const fs::path& path, const fs::path& dir) {
    // Compared part by part, not as text: `/packs/ab` does not lie in `/packs/a`, because the
    // parts `ab` and `a` differ.
    auto p = path.begin();
    for (auto d = dir.begin(); d != dir.end(); ++d, ++p) {
        if (d->empty()) {
            continue;  // the trailing separator of a folder's name
        }
        if (p == path.end() || *p != *d) {
            return false;
        }
    }
    return true;
}

// What a name that is not a readable file inside the pack leads to, as a message;
// empty when it is one.
// `name` is how the file is spoken of: "file `art/x.svg`", or "this" for a file that
// is reported as itself.
std::string problemOf(const fs::path& dir, const fs::path& full, const std::string& name,
                      std::uintmax_t maxBytes) {
    std::error_code error;
    // This call does not follow a link, so a name with nothing behind it is told apart from a link
    // whose target is missing, which the status call below finds.
    const fs::file_status link = fs::symlink_status(full, error);
    if (error || !fs::exists(link)) {
        return name == "this" ? "cannot read this file" : name + " does not exist in the pack folder";
    }
    const fs::file_status status = fs::status(full, error);
    if (error == std::errc::too_many_symbolic_link_levels) {
        return name + " is a link in a loop of links";
    }
    if (error || !fs::exists(status)) {
        return name + " is a link that leads nowhere";
    }
    // Links in the middle of the path are resolved too, so `art/x.svg` is refused when `art`
    // itself links out of the pack. This comes before the tests of the file's kind, so a link to
    // an outside folder is reported as leading out.
    const fs::path real = fs::canonical(full, error);
    if (error) {
        return name + " cannot be read";
    }
    if (!inside(real, dir)) {
        return name + " is a link that leads out of the pack folder";
    }
    if (fs::is_directory(status)) {
        return name + " is a folder, not a file";
    }
    if (!fs::is_regular_file(status)) {
        return name + " is not a file";
    }
    const std::uintmax_t bytes = fs::file_size(real, error);
    // A file's size can be had without the right to read it, so opening it is the real test.
    if (error || !std::ifstream(real, std::ios::binary)) {
        return name + " cannot be read";
    }
    if (bytes > maxBytes) {
        return name + " is " + bytesText(bytes) + "; expected at most " + bytesText(maxBytes);
    }
    return {};
}

}  // namespace

std::vector<std::string> tomlFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        return names;
    }
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            break;
        }
        if (it->path().extension() == ".toml") {
            names.push_back(it->path().filename().string());
        }
    }
    // Directory iteration has no specified order; sorting keeps the reading order the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path packFolder(const fs::path& dir) {
    std::error_code error;
    fs::path real = fs::canonical(dir, error);
    if (!error) {
        return real;
    }
    // A folder that cannot be resolved, such as an absent one, still gives a path, so the failure
    // comes out later as a problem of the files looked for under it.
    real = fs::absolute(dir, error);
    return error ? dir : real.lexically_normal();
}

FileCheck checkFile(const fs::path& dir, const std::string& written, std::uintmax_t maxBytes,
                    bool itself) {
    const std::string name = itself ? std::string("this") : "file " + label(written);
    if (written.empty()) {
        return {{}, "the file name is empty"};
    }
    if (written.find('\0') != std::string::npos) {
        // The system would read the name only up to the NUL: not the name that was checked.
        return {{}, name + " contains a NUL character"};
    }
    const fs::path asWritten(written);
    if (asWritten.has_root_path()) {
        return {{}, name + " must be a path inside the pack folder, not an absolute one"};
    }
    // Normalizing folds the `..` steps, so a climb out can be left only at the front:
    // `art/../../x` becomes `../x` and is refused, while `art/../x.svg` becomes `x.svg` and goes
    // on.
    const fs::path normal = asWritten.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        return {{}, name + " leads out of the pack folder"};
    }
    const fs::path full = dir / normal;
    std::string problem = problemOf(dir, full, name, maxBytes);
    if (!problem.empty()) {
        return {{}, std::move(problem)};
    }
    return {full.lexically_normal(), {}};
}

std::optional<std::string> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    // The state of `in` is tested, not that of `text`: copying an empty file inserts no characters
    // and so sets the fail bit of `text`, yet an empty file must give an empty string, not
    // nothing.
    if (!in) {
        return std::nullopt;
    }
    return text.str();
}

std::optional<toml::table> parseTomlFile(const fs::path& dir, const std::string& file,
                                         Problems& problems) {
    const FileCheck check = checkFile(dir, file, kMaxTomlBytes, true);
    if (!check.problem.empty()) {
        problems.add(SourcePos{file, 0, 0}, check.problem);
        return std::nullopt;
    }
    const auto content = readWhole(check.path);
    if (!content) {
        problems.add(SourcePos{file, 0, 0}, "cannot read this file");
        return std::nullopt;
    }
    try {
        return toml::parse(*content, std::string_view(file));
    } catch (const toml::parse_error& error) {
        const toml::source_position begin = error.source().begin;
        problems.add(SourcePos{file, static_cast<int>(begin.line), static_cast<int>(begin.column)},
                     "not valid TOML: " + std::string(error.description()));
        return std::nullopt;
    }
}

ParsedToml parseTomlOutcome(const fs::path& dir, const std::string& file) {
    ParsedToml out;
    Problems problems;
    try {
        out.table = parseTomlFile(dir, file, problems);
    } catch (const std::exception& failure) {
        out.table.reset();
        problems.add(SourcePos{file, 0, 0}, std::string("the file could not be read: ") + failure.what());
    }
    out.problems = problems.sorted();
    return out;
}

PackFiles::PackFiles(const fs::path& dir) : dir_(dir) {}

// The key is the name as written, so `a.svg` and `./a.svg` are two entries. The returned reference
// stays valid while more names are added, since a std::map does not move its entries.
const FileCheck& PackFiles::check(const std::string& written, std::uintmax_t maxBytes) {
    const auto it = seen_.find(written);
    if (it != seen_.end()) {
        return it->second;
    }
    return seen_.emplace(written, checkFile(dir_, written, maxBytes)).first->second;
}

}  // namespace sullam::pack::loading
