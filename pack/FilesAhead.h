#pragma once
// Work on a list of files done ahead, a few files at a time on threads of its own,
// while one user takes the outcomes in the order it needs them: an outcome can be taken
// as soon as it is ready, and the user works on a file itself rather than wait for one
// that no thread has taken up yet (so the work is done where no thread can be had).
// The pack's TOML files and its pictures are parsed this way while the loader reads.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace sullam::pack {

template <typename Outcome>
class FilesAhead {
public:
    // Starts up to `maxThreads` threads (never more than the cores or the files) that
    // run `work(i)` for i = 0 .. count-1, in order as far as they can.
    FilesAhead(std::size_t count, std::size_t maxThreads, std::function<Outcome(std::size_t)> work)
        : work_(std::move(work)), outcomes_(count), failures_(count), done_(count, 0) {
        const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
        const std::size_t threads = std::min({maxThreads, cores, count});
        try {
            for (std::size_t t = 0; t < threads; ++t) {
                workers_.emplace_back([this] {
                    while (runNext()) {
                    }
                });
            }
        } catch (const std::system_error&) {
            // No more threads to be had: take() does what they would have.
        }
    }

    // Waits for the work under way; what no thread has started is not done.
    ~FilesAhead() {
        next_.store(outcomes_.size());
        for (std::jthread& worker : workers_) {
            worker.join();
        }
    }

    FilesAhead(const FilesAhead&) = delete;
    FilesAhead& operator=(const FilesAhead&) = delete;

    // The outcome of `work(i)`, once done; each is taken once, from one thread. What
    // the work threw is thrown here.
    Outcome take(std::size_t i) {
        std::unique_lock lock(mutex_);
        while (done_[i] == 0) {
            if (next_.load() <= i) {
                lock.unlock();
                runNext();
                lock.lock();
            } else {
                doneOne_.wait(lock, [&] { return done_[i] != 0; });
            }
        }
        if (failures_[i]) {
            std::rethrow_exception(failures_[i]);
        }
        return std::move(outcomes_[i]);
    }

private:
    // Does the next piece of work nobody has started; false when there is none.
    bool runNext() {
        const std::size_t i = next_.fetch_add(1);
        if (i >= outcomes_.size()) {
            return false;
        }
        Outcome outcome{};
        std::exception_ptr failure;
        try {
            outcome = work_(i);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            outcomes_[i] = std::move(outcome);
            failures_[i] = std::move(failure);
            done_[i] = 1;
        }
        doneOne_.notify_all();
        return true;
    }

    const std::function<Outcome(std::size_t)> work_;
    std::vector<Outcome> outcomes_;
    std::vector<std::exception_ptr> failures_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable doneOne_;
    std::vector<char> done_;  // guarded by mutex_
    std::vector<std::jthread> workers_;  // last: joined before the rest goes
};

}  // namespace sullam::pack
