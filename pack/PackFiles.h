#pragma once
// The files a pack is made of and the files its content names. A name written in the
// content must lead to a readable file inside the pack folder: absolute paths and
// `..` steps that climb out of it are refused, whatever is there.

#include <toml++/toml.h>

#include "pack/Problems.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sullam::pack::loading {

// The names of the *.toml files directly in `folder`, sorted; none when it is absent.
std::vector<std::string> tomlFilesIn(const std::filesystem::path& folder);

// Reads and parses `dir`/`file`. A file that cannot be read or is not valid TOML is
// reported and gives nothing.
std::optional<toml::table> parseTomlFile(const std::filesystem::path& dir, const std::string& file,
                                         Problems& problems);

struct FileCheck {
    std::filesystem::path path;  // absolute, set when `problem` is empty
    std::string problem;         // what is wrong with the name, as a message
};

class PackFiles {
public:
    explicit PackFiles(const std::filesystem::path& dir);
    // Each name is looked up on disk once, however often the content uses it.
    const FileCheck& check(const std::string& written);

private:
    FileCheck look(const std::string& written) const;

    std::filesystem::path dir_;
    std::map<std::string, FileCheck, std::less<>> seen_;
};

}  // namespace sullam::pack::loading
