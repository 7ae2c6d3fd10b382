#include "pack/TomlParses.h"

#include "pack/PackFiles.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace sullam::pack::loading {
namespace {

// A file takes a few tenths of a millisecond: more threads would cost more to start
// (and keep more memory in their allocators) than they save.
constexpr std::size_t maxThreads = 3;

void parseOne(const std::filesystem::path& dir, const std::string& file, ParsedToml& out) {
    Problems problems;
    try {
        out.table = parseTomlFile(dir, file, problems);
    } catch (const std::exception& failure) {
        out.table.reset();
        problems.add(SourcePos{file, 0, 0}, std::string("the file could not be read: ") + failure.what());
    }
    out.problems = problems.sorted();
}

}  // namespace

std::vector<ParsedToml> parseTomlFiles(const std::filesystem::path& dir, const std::vector<std::string>& files) {
    std::vector<ParsedToml> parsed(files.size());
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({maxThreads, cores, files.size()});
    // Strided: thread t parses files t, t + threads, ...; this thread takes stride 0.
    const auto parseStride = [&](std::size_t first) {
        for (std::size_t i = first; i < files.size(); i += std::max<std::size_t>(threads, 1)) {
            parseOne(dir, files[i], parsed[i]);
        }
    };
    std::vector<std::size_t> leftOver;
    {
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back(parseStride, t);
            } catch (const std::system_error&) {
                leftOver.push_back(t);
            }
        }
        parseStride(0);
    }
    for (const std::size_t t : leftOver) {
        parseStride(t);
    }
    return parsed;
}

}  // namespace sullam::pack::loading
