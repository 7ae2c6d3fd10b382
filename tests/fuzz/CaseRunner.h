#pragma once
// Runs cases of the pack fuzzer each in a child process of its own, several at once,
// so that a crash, a sanitizer's abort, a hang or a runaway allocation ends that case
// alone and is seen as what it is. Each child is bounded in time (killed past it) and
// its peak memory is measured; in a build without AddressSanitizer its address space
// is capped too, so that a runaway allocation fails at the cap instead of filling the
// machine.
//
// Each child runs the test program afresh (`PROGRAM --fuzz-case PACK SCRATCH`, which
// its main hands to runCaseHere), so that no state of the parent, and no thread of a
// library, is carried into a case; the parent itself only copies and changes files.

#include "tests/fuzz/GameRoad.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace sullam::fuzz {

struct CaseLimits {
    std::chrono::milliseconds time{10000};
    long memoryKb = 0;         // the peak resident memory a case may reach
    long addressSpaceKb = 0;   // the cap of a child's address space; 0: none
};

struct CaseEnd {
    enum class How { Finished, Crashed, TimedOut, Vanished };
    How how = How::Vanished;  // Vanished: exited without writing its result
    RoadResult road;          // when Finished
    int signal = 0;           // when Crashed
    int exitCode = 0;
    long peakKb = 0;          // resident memory at its peak
    double seconds = 0;
    std::string errors;       // what the child wrote on its standard error
};

struct CaseDirs {
    std::filesystem::path pack;     // loaded by the child
    std::filesystem::path scratch;  // the child's own folder: renders, result, stderr
};

inline constexpr const char* kCaseFlag = "--fuzz-case";

// One case in this process: loads and walks `pack` and writes the result into
// `scratch`, where the parent reads it. The exit status of the child's main.
int runCaseHere(const std::filesystem::path& pack, const std::filesystem::path& scratch);

// Runs cases 0..count-1, `jobs` at once. `prepare(i)` makes case i's pack (in the
// parent); `judge(i, end)` receives its end (in the parent), in the order they finish.
void runCases(std::size_t count, int jobs, const CaseLimits& limits,
              const std::function<CaseDirs(std::size_t)>& prepare,
              const std::function<void(std::size_t, const CaseEnd&)>& judge);

}  // namespace sullam::fuzz
