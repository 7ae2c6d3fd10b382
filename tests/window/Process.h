#pragma once
// Child processes for the real-window test: a long-running child that is ended when
// its guard goes out of scope (also when a test fails half-way), and short commands
// whose output is captured. Only processes started here are ever signalled, by pid.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace sullam::wintest {

// The environment of a child: this process's own, with some variables replaced.
class ChildEnv {
public:
    ChildEnv();
    ChildEnv& set(const std::string& name, const std::string& value);
    ChildEnv& unset(const std::string& name);
    std::optional<std::string> get(const std::string& name) const;
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;  // "NAME=value"
};

struct SpawnOptions {
    ChildEnv env;
    std::optional<std::filesystem::path> logFile;  // stdout and stderr go here (else /dev/null)
    std::vector<int> inheritFds;                   // kept open across exec
};

// A child that runs until it exits or the guard ends it: SIGTERM, then SIGKILL when
// it does not leave within a moment.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const SpawnOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Asks the child to leave (SIGTERM) and waits for it; the wait status, or nothing
    // when it had to be killed after `grace`.
    std::optional<int> terminate(std::chrono::milliseconds grace);
    // Sends the child a signal, unless it has already been reaped.
    void signal(int number);
    // Waits up to `limit` for the child to end; its wait status, or nothing while it runs.
    std::optional<int> waitFor(std::chrono::milliseconds limit);

private:

    pid_t pid_ = -1;
    std::optional<int> status_;  // set once reaped
};

struct CommandResult {
    bool timedOut = false;
    int exitCode = -1;  // the exit code, or -1 when the command did not exit normally
    std::string out;
    std::string err;
    bool ok() const { return !timedOut && exitCode == 0; }
};

// Runs a command to its end, or kills it after `limit`.
CommandResult runCommand(const std::vector<std::string>& argv, const ChildEnv& env,
                         std::chrono::milliseconds limit);

// What a process holds in memory now and at most so far, from /proc/PID/status (VmRSS
// and VmHWM), in kilobytes; nothing when the process is gone.
struct MemoryUse {
    long residentKb = 0;
    long peakKb = 0;
};
std::optional<MemoryUse> memoryOf(pid_t pid);

// Every thread's stack of a running process, as gdb prints them, to tell where a child
// that stopped answering stands; a line saying why when gdb cannot tell.
std::string stacksOf(pid_t pid);

// The full path of a program on PATH, if there is one.
std::optional<std::filesystem::path> findOnPath(const std::string& program);

}  // namespace sullam::wintest
