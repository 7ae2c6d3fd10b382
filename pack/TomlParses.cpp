#include "pack/TomlParses.h"

#include "pack/PackFiles.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

namespace sullam::pack::loading {
namespace {

// A file takes a few tenths of a millisecond: more threads would cost more to start
// (and keep more memory in their allocators) than they save.
constexpr std::size_t maxThreads = 3;

ParsedToml parseOne(const std::filesystem::path& dir, const std::string& file) {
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

}  // namespace

TomlParses::TomlParses(std::filesystem::path dir, std::vector<std::string> files)
    : dir_(std::move(dir)), files_(std::move(files)), parsed_(files_.size()), done_(files_.size(), 0) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({maxThreads, cores, files_.size()});
    try {
        for (std::size_t t = 0; t < threads; ++t) {
            workers_.emplace_back([this] {
                while (parseNext()) {
                }
            });
        }
    } catch (const std::system_error&) {
        // No more threads to be had: take() parses what they would have.
    }
}

TomlParses::~TomlParses() {
    // Nothing is left for the workers once every index is handed out.
    next_.store(files_.size());
    for (std::jthread& worker : workers_) {
        worker.join();
    }
}

bool TomlParses::parseNext() {
    const std::size_t i = next_.fetch_add(1);
    if (i >= files_.size()) {
        return false;
    }
    ParsedToml outcome = parseOne(dir_, files_[i]);
    {
        const std::lock_guard lock(mutex_);
        parsed_[i] = std::move(outcome);
        done_[i] = 1;
    }
    parsedOne_.notify_all();
    return true;
}

ParsedToml TomlParses::take(std::size_t i) {
    std::unique_lock lock(mutex_);
    while (done_[i] == 0) {
        if (next_.load() <= i) {
            // Not yet taken up by a worker: parse the next one here rather than wait.
            lock.unlock();
            parseNext();
            lock.lock();
        } else {
            parsedOne_.wait(lock, [&] { return done_[i] != 0; });
        }
    }
    return std::move(parsed_[i]);
}

}  // namespace sullam::pack::loading
