#pragma once
// The files a pack is made of and the files its content names. A name written in the
// content must lead to a readable file inside the pack folder: absolute paths and
// `..` steps that climb out of it are refused, whatever is there, and so is a link
// that leads out of it. A broken link, a loop of links or a folder is reported as
// what it is, and a file larger than its kind allows is not read.

#include <toml++/toml.h>

#include "pack/Problems.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sullam::pack::loading {

// The names of the *.toml entries directly in `folder`, sorted, whatever they are
// (files, links, folders): each is then read or reported as itself. None when the
// folder is absent.
std::vector<std::string> tomlFilesIn(const std::filesystem::path& folder);

// The pack folder with its links resolved, the base that every file must stay in.
std::filesystem::path packFolder(const std::filesystem::path& dir);

struct FileCheck {
    std::filesystem::path path;  // absolute, set when `problem` is empty
    std::string problem;         // what is wrong with the name, as a message
};

// Whether `written`, relative to the pack folder `dir` (as packFolder gives it), leads
// to a readable file of at most `maxBytes` inside it. The problem speaks of the file
// by its name, or as "this" when it is reported at `itself`.
FileCheck checkFile(const std::filesystem::path& dir, const std::string& written,
                    std::uintmax_t maxBytes, bool itself = false);

// Reads and parses `dir`/`file`. A file that cannot be read or is not valid TOML is
// reported and gives nothing.
std::optional<toml::table> parseTomlFile(const std::filesystem::path& dir, const std::string& file,
                                         Problems& problems);

// parseTomlFile's outcome as one value, to be made on a thread of its own: the table,
// or nothing and the problems that say why. A failure other than the file's own
// (memory running out) is that file's problem.
struct ParsedToml {
    std::optional<toml::table> table;
    std::vector<LoadError> problems;
};
ParsedToml parseTomlOutcome(const std::filesystem::path& dir, const std::string& file);

// The whole of a file that checkFile accepted; nothing when it cannot be read.
std::optional<std::string> readWhole(const std::filesystem::path& path);

class PackFiles {
public:
    explicit PackFiles(const std::filesystem::path& dir);
    // Each name is looked up on disk once, however often the content uses it.
    const FileCheck& check(const std::string& written, std::uintmax_t maxBytes);

private:
    std::filesystem::path dir_;
    std::map<std::string, FileCheck, std::less<>> seen_;
};

}  // namespace sullam::pack::loading
