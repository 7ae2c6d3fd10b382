#include "tests/fuzz/CaseRunner.h"

#include "tests/fuzz/FileBytes.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace sullam::fuzz {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// In the child, after the fork: bounds, redirections, then the test program again,
// fresh, to run the one case (runCaseHere). Never returns.
[[noreturn]] void childCase(const CaseDirs& dirs, const CaseLimits& limits) {
    const std::string errors = (dirs.scratch / "stderr").string();
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDWR);
    if (err >= 0) {
        ::dup2(err, STDERR_FILENO);
    }
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDIN_FILENO);
    }
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (limits.addressSpaceKb > 0) {
        const auto bytes = static_cast<rlim_t>(limits.addressSpaceKb) * 1024U;
        const rlimit space{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &space);
    }
    // The sanitizer's full unwinding on every allocation costs a case seconds; it is
    // there for the suppressions of system libraries' leaks, which cannot match the
    // short stacks of the fast unwinder. So a case checks memory errors and undefined
    // behaviour with the fast one and leaves leaks to the loader's own tests (which
    // load broken packs in the sanitizer build with the leak check on).
    if (const char* options = std::getenv("ASAN_OPTIONS")) {
        const std::string faster = std::string(options) + ":fast_unwind_on_malloc=1:detect_leaks=0";
        ::setenv("ASAN_OPTIONS", faster.c_str(), 1);
    }
    // The program as it was started, even if a build has replaced its file since.
    const char* program = "/proc/self/exe";
    const std::string pack = dirs.pack.string();
    const std::string scratch = dirs.scratch.string();
    const char* argv[] = {program, kCaseFlag, pack.c_str(), scratch.c_str(), nullptr};
    ::execv(program, const_cast<char* const*>(argv));
    ::_exit(127);
}

struct Running {
    std::size_t id;
    pid_t pid;
    CaseDirs dirs;
    Clock::time_point started;
};

CaseEnd ended(const Running& run, int status, const rusage& usage, bool timedOut) {
    CaseEnd end;
    end.seconds = std::chrono::duration<double>(Clock::now() - run.started).count();
    end.peakKb = usage.ru_maxrss;
    end.errors = readBytes(run.dirs.scratch / "stderr");
    if (timedOut) {
        end.how = CaseEnd::How::TimedOut;
        return end;
    }
    if (WIFSIGNALED(status)) {
        end.how = CaseEnd::How::Crashed;
        end.signal = WTERMSIG(status);
        return end;
    }
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const fs::path resultFile = run.dirs.scratch / "result";
    if (!fs::exists(resultFile)) {
        end.how = CaseEnd::How::Vanished;
        return end;
    }
    const std::string result = readBytes(resultFile);
    const std::size_t newline = result.find('\n');
    const std::string first = result.substr(0, newline);
    const std::string rest = newline == std::string::npos ? std::string() : result.substr(newline + 1);
    end.how = CaseEnd::How::Finished;
    end.road.loaded = first != "report";
    (end.road.loaded ? end.road.trouble : end.road.report) = rest;
    return end;
}

}  // namespace

int runCaseHere(const fs::path& pack, const fs::path& scratch) {
    const RoadResult road = loadAndWalk(pack, scratch);
    {
        std::ofstream out(scratch / "result.tmp", std::ios::binary);
        out << (road.loaded ? (road.trouble.empty() ? "loaded" : "trouble") : "report") << '\n'
            << (road.loaded ? road.trouble : road.report);
    }
    // Only a whole result counts: the rename is the case's last act.
    fs::rename(scratch / "result.tmp", scratch / "result");
    return 0;
}

void runCases(std::size_t count, int jobs, const CaseLimits& limits,
              const std::function<CaseDirs(std::size_t)>& prepare,
              const std::function<void(std::size_t, const CaseEnd&)>& judge) {
    std::vector<Running> running;
    std::size_t next = 0;
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < jobs) {
            CaseDirs dirs = prepare(next);
            const pid_t pid = ::fork();
            if (pid == 0) {
                childCase(dirs, limits);
            }
            if (pid < 0) {
                CaseEnd failed;
                failed.errors = "fork failed";
                judge(next++, failed);
                continue;
            }
            running.push_back(Running{next++, pid, std::move(dirs), Clock::now()});
        }
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            rusage usage{};
            pid_t done = ::wait4(it->pid, &status, WNOHANG, &usage);
            bool timedOut = false;
            if (done == 0 && Clock::now() - it->started > limits.time) {
                ::kill(it->pid, SIGKILL);  // our own child, by its id
                done = ::wait4(it->pid, &status, 0, &usage);
                timedOut = true;
            }
            if (done == 0) {
                ++it;
                continue;
            }
            const Running run = *it;
            it = running.erase(it);
            judge(run.id, ended(run, status, usage, timedOut));
            reaped = true;
        }
        if (!reaped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
}

}  // namespace sullam::fuzz
