#include "pack/PackFiles.h"

#include "pack/TomlReading.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace sullam::pack::loading {

namespace fs = std::filesystem;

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
        std::error_code typeError;
        if (it->path().extension() == ".toml" && it->is_regular_file(typeError)) {
            names.push_back(it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<toml::table> parseTomlFile(const fs::path& dir, const std::string& file,
                                         Problems& problems) {
    std::ifstream in(dir / file, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    if (!in) {
        problems.add(SourcePos{file, 0, 0}, "cannot read this file");
        return std::nullopt;
    }
    const std::string content = text.str();
    try {
        return toml::parse(content, std::string_view(file));
    } catch (const toml::parse_error& error) {
        const toml::source_position begin = error.source().begin;
        problems.add(SourcePos{file, static_cast<int>(begin.line), static_cast<int>(begin.column)},
                     "not valid TOML: " + std::string(error.description()));
        return std::nullopt;
    }
}

PackFiles::PackFiles(const fs::path& dir) : dir_(dir) {}

const FileCheck& PackFiles::check(const std::string& written) {
    const auto it = seen_.find(written);
    if (it != seen_.end()) {
        return it->second;
    }
    return seen_.emplace(written, look(written)).first->second;
}

FileCheck PackFiles::look(const std::string& written) const {
    const std::string name = "file " + label(written);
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
    const fs::path normal = asWritten.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        return {{}, name + " leads out of the pack folder"};
    }
    std::error_code error;
    fs::path full = fs::absolute(dir_ / normal, error);
    if (error) {
        full = dir_ / normal;
    }
    const fs::file_status status = fs::status(full, error);
    if (!fs::exists(status)) {
        return {{}, name + " does not exist in the pack folder"};
    }
    if (!fs::is_regular_file(status)) {
        return {{}, name + " is not a file"};
    }
    if (!std::ifstream(full, std::ios::binary)) {
        return {{}, name + " cannot be read"};
    }
    return {full.lexically_normal(), {}};
}

}  // namespace sullam::pack::loading
