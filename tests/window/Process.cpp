/*
 * Starts child programs, waits for them within a time limit, and reads facts about them from the
 * system. Both ways of running a child go through `spawn`: `ChildProcess` owns a long-lived one
 * whose output goes to a log or nowhere, and `runCommand` runs one to its end while collecting its
 * output through pipes. A child must be reaped with `waitpid` exactly once; `ChildProcess`
 * remembers the result in `status_`, because after that the pid may belong to another process.
 */
#include "tests/window/Process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sullam::wintest {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// A file descriptor that closes itself.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Can be called repeatedly: `runCommand` closes its write ends early with it, and the
    // destructor then finds -1 and does nothing.
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

std::pair<Fd, Fd> makePipe() {
    int fds[2];
    // Close-on-exec keeps these ends out of other programs started meanwhile, which could
    // otherwise hold a write end open and delay the end of file. The copies made by `dup2` do not
    // carry the flag, so the intended child keeps its output.
    if (::pipe2(fds, O_CLOEXEC) != 0) throwErrno("pipe2");
    return {Fd(fds[0]), Fd(fds[1])};
}

Fd openFile(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) throwErrno("open " + path.string());
    return Fd(fd);
}

// `execve` does not search PATH, so a bare name is resolved here, on the PATH of this process and
// not that of the `ChildEnv`. A name with a slash is taken as it is.
std::filesystem::path resolveProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    auto found = findOnPath(program);
    if (!found) throw std::runtime_error(program + " is not on PATH");
    return *found;
}

// Forks and executes. Everything the child touches is prepared before the fork, so
// that the child only calls async-signal-safe functions.
pid_t spawn(const std::vector<std::string>& argv, const ChildEnv& env, int outFd, int errFd,
            const std::vector<int>& inheritFds) {
    if (argv.empty()) throw std::invalid_argument("spawn: empty command");
    const std::string program = resolveProgram(argv[0]).string();
    std::vector<char*> args;
    // The arrays hold pointers into the caller's strings, not copies, and must end with a null
    // pointer. `execve` does not write through them, which is what makes the `const_cast`
    // acceptable.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env.entries()) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    Fd devNull = openFile("/dev/null", O_RDWR);

    pid_t pid = ::fork();
    if (pid < 0) throwErrno("fork");
    // A failed `execve` shows up in the parent only as exit code 127. `_exit` ends the child
    // without running the exit handlers or flushing the stdio buffers it copied from the parent.
    if (pid == 0) {
        ::dup2(devNull.get(), 0);
        ::dup2(outFd >= 0 ? outFd : devNull.get(), 1);
        ::dup2(errFd >= 0 ? errFd : devNull.get(), 2);
        // Clears close-on-exec so that the descriptor survives `execve`. Done after the fork, it
        // leaves the parent's flag as it was.
        for (int fd : inheritFds) ::fcntl(fd, F_SETFD, 0);
        ::execve(program.c_str(), args.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

}  // namespace

ChildEnv::ChildEnv() {
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) entries_.emplace_back(*e);
}

ChildEnv& ChildEnv::set(const std::string& name, const std::string& value) {
    // Removing the old entry first keeps a single value per name.
    unset(name);
    entries_.push_back(name + "=" + value);
    return *this;
}

ChildEnv& ChildEnv::unset(const std::string& name) {
    // The equals sign is part of the prefix, so unsetting `PATH` leaves an entry such as
    // `PATHEXT=x` alone.
    const std::string prefix = name + "=";
    std::erase_if(entries_, [&](const std::string& e) { return e.starts_with(prefix); });
    return *this;
}

std::optional<std::string> ChildEnv::get(const std::string& name) const {
    const std::string prefix = name + "=";
    for (const auto& e : entries_)
        if (e.starts_with(prefix)) return e.substr(prefix.size());
    return std::nullopt;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const SpawnOptions& options) {
    // Without a log file this stays at -1, which `spawn` turns into `/dev/null`. Otherwise both
    // output streams share the file, and the parent's descriptor closes when the constructor
    // returns.
    Fd log;
    if (options.logFile) log = openFile(*options.logFile, O_WRONLY | O_CREAT | O_TRUNC);
    pid_ = spawn(argv, options.env, log.get(), log.get(), options.inheritFds);
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0 || status_) return;
    try {
        terminate(std::chrono::milliseconds(3000));
    } catch (const std::exception&) {
        ::kill(pid_, SIGKILL);  // a guard must not throw; the child must not outlive it
    }
}

// Not a pure query: when the child has ended, this reaps it and stores its status.
bool ChildProcess::running() {
    if (status_) return false;
    return !waitFor(std::chrono::milliseconds(0));
}

// Returns the raw wait status, not an exit code; on Linux a child that exits with 1 yields 256, to
// be read with `WEXITSTATUS`.
std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds limit) {
    if (status_) return status_;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            status_ = status;
            return status_;
        }
        if (r < 0 && errno != EINTR) throwErrno("waitpid");
        // Checked after `waitpid`, so a limit of zero still looks once.
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::signal(int number) {
    if (!status_) ::kill(pid_, number);
}

// An empty result means the child outlasted the grace period and was killed; its status is still
// stored for later calls to `waitFor`.
std::optional<int> ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (status_) return status_;
    ::kill(pid_, SIGTERM);
    if (auto status = waitFor(grace)) return status;
    ::kill(pid_, SIGKILL);
    waitFor(std::chrono::hours(1));
    return std::nullopt;
}

CommandResult runCommand(const std::vector<std::string>& argv, const ChildEnv& env,
                         std::chrono::milliseconds limit) {
    auto [outRead, outWrite] = makePipe();
    auto [errRead, errWrite] = makePipe();
    const pid_t pid = spawn(argv, env, outWrite.get(), errWrite.get(), {});
    // The parent must drop its own write ends, or the pipes would never report end of file and the
    // loop would run until the limit.
    outWrite.reset();
    errWrite.reset();

    CommandResult result;
    const auto deadline = Clock::now() + limit;
    // Both pipes are watched together; reading one to its end first could block a child that has
    // filled the other.
    pollfd fds[2] = {{outRead.get(), POLLIN, 0}, {errRead.get(), POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        int n = ::poll(fds, 2, static_cast<int>(left.count()));
        if (n < 0 && errno != EINTR) throwErrno("poll");
        for (int i = 0; i < 2; ++i) {
            // Tests for any event, not just `POLLIN`, since a closed pipe may report only a
            // hang-up; the read then returns 0 and ends that stream.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buf[4096];
            ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // `poll` skips negative descriptors. The pipe itself is still closed by its `Fd`.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal or by the time limit leaves `exitCode` at its default.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

std::optional<MemoryUse> memoryOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    MemoryUse use;
    bool resident = false, peak = false;
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        // Lines whose value is not a number, such as the process name, usually stop here. For a
        // process that is gone the file does not open, the loop never runs, and the result is
        // empty.
        if (!(fields >> key >> kb)) continue;
        if (key == "VmRSS:") {
            use.residentKb = kb;
            resident = true;
        } else if (key == "VmHWM:") {
            use.peakKb = kb;
            peak = true;
        }
    }
    if (!resident || !peak) return std::nullopt;  // gone, or a zombie that holds nothing
    return use;
}

std::string stacksOf(pid_t pid) {
    if (!findOnPath("gdb")) return "(gdb is not installed: no stacks)\n";
    const auto r = runCommand({"gdb", "--batch", "--nx", "-p", std::to_string(pid), "-ex", "thread apply all bt"},
                              ChildEnv(), std::chrono::seconds(60));
    if (r.timedOut) return "(gdb did not finish in a minute)\n";
    // With no output from gdb its error text is returned instead, so a refused attach explains
    // itself.
    return r.out.empty() ? r.err : r.out;
}

std::optional<std::filesystem::path> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to the usual directories, while one set to an empty string finds
    // nothing.
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(0, colon)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        // Needed for the last directory: `npos + 1` wraps to 0, so nothing would be removed and
        // the loop would not end.
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

}  // namespace sullam::wintest
