// The shipped pack under seeded mutations, each loaded as the game loads it and, when
// it loads, walked and drawn: every case must end in a clean run or in a report whose
// lines name the pack's files and lines, never in a crash, a sanitizer's report, a
// hang or memory past the bound.
//
//   SULLAM_FUZZ_CASES=N   how many mutations (default: 300 with sanitizers, 200 without)
//   SULLAM_FUZZ_SEED=S    the first seed (default 1); case i uses seed S + i
//   SULLAM_FUZZ_JOBS=J    cases run at once (default: half the cores, 2 to 8)
//   SULLAM_FUZZ_KEEP=1    keep the packs of failing cases, and say where
//
// scripts/fuzz-pack runs a long run. Bounds per case: 10 s and 512 MiB of resident
// memory (60 s and 2 GiB under AddressSanitizer, whose shadow memory and slower code
// weigh on both).

#include "tests/fuzz/CaseRunner.h"
#include "tests/fuzz/PackMutator.h"
#include "tests/fuzz/ReportCheck.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace sullam::fuzz {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

CaseLimits limits() {
    CaseLimits bounds;
    bounds.time = std::chrono::seconds(kSanitized ? 60 : 10);
    bounds.memoryKb = kSanitized ? 2L << 20 : 512L << 10;
    // The address space can only be capped without the sanitizer, which reserves
    // terabytes of it for its shadow.
    bounds.addressSpaceKb = kSanitized ? 0 : 4L << 20;
    return bounds;
}

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtoull(text, nullptr, 10);
}

int defaultJobs() {
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 2, 8);
}

// A folder for this run's cases, removed at its end.
class Workspace {
public:
    Workspace() : root_(fs::temp_directory_path() / ("sullam-fuzz-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    fs::path caseDir(std::size_t id) const { return root_ / ("case-" + std::to_string(id)); }

    // The shipped pack copied for case `id`, with its scratch folder beside it.
    CaseDirs fresh(std::size_t id) const {
        const fs::path dir = caseDir(id);
        fs::remove_all(dir);
        CaseDirs dirs{dir / "pack", dir / "scratch"};
        fs::create_directories(dirs.scratch);
        fs::copy(SULLAM_CONTENT_DIR, dirs.pack, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        return dirs;
    }

private:
    fs::path root_;
};

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGKILL: return "SIGKILL";
        default: return "a signal";
    }
}

struct Outcome {
    std::string name;    // the column it is counted in
    std::string detail;  // for a fault: what happened
    bool fault = false;
};

bool sanitizerSpoke(const std::string& errors) {
    return errors.find("Sanitizer") != std::string::npos || errors.find("runtime error:") != std::string::npos;
}

Outcome judgeEnd(const CaseEnd& end, const fs::path& pack, const Mutation& mutation, const CaseLimits& bounds) {
    std::ostringstream peak;
    peak << end.peakKb / 1024 << " MiB in " << std::fixed << std::setprecision(1) << end.seconds << " s";
    if (sanitizerSpoke(end.errors)) {
        return {"sanitizer", end.errors.substr(0, 4000), true};
    }
    switch (end.how) {
        case CaseEnd::How::Crashed:
            return {"crash", std::string("killed by ") + signalName(end.signal) + " (" + std::to_string(end.signal) +
                                 "), " + peak.str() + "\n" + end.errors.substr(0, 2000), true};
        case CaseEnd::How::TimedOut:
            return {"hang", "still running after " + peak.str(), true};
        case CaseEnd::How::Vanished:
            return {"crash", "exited with status " + std::to_string(end.exitCode) + " and no result\n" +
                                 end.errors.substr(0, 2000), true};
        case CaseEnd::How::Finished:
            break;
    }
    if (end.peakKb > bounds.memoryKb) {
        return {"memory", "reached " + peak.str() + ", over " + std::to_string(bounds.memoryKb / 1024) + " MiB", true};
    }
    if (end.road.loaded) {
        if (!end.road.trouble.empty()) {
            return {"bad road", end.road.trouble, true};
        }
        return {"clean run", {}, false};
    }
    const ReportVerdict verdict = checkReport(end.road.report, pack, mutation);
    if (!verdict.sound) {
        return {"bad report", verdict.fault + "\n" + end.road.report.substr(0, 3000), true};
    }
    return {verdict.wholeFileLines ? "report (whole file)" : "report", {}, false};
}

const std::vector<std::string> kOutcomes{"clean run", "report", "report (whole file)", "crash", "sanitizer",
                                         "hang", "memory", "bad report", "bad road"};

void printCounts(const std::map<std::string, std::map<std::string, int>>& counts, std::size_t total,
                 double slowest, long peakKb) {
    std::map<std::string, int> column;
    for (const auto& [kind, outcomes] : counts) {
        for (const auto& [outcome, n] : outcomes) {
            column[outcome] += n;
        }
    }
    std::vector<std::string> shown;
    std::copy_if(kOutcomes.begin(), kOutcomes.end(), std::back_inserter(shown),
                 [&](const std::string& o) { return column.contains(o) || o == "clean run" || o == "report"; });
    std::ostringstream out;
    out << "pack fuzzer: " << total << " mutations; slowest case " << std::fixed << std::setprecision(2) << slowest
        << " s, highest peak " << peakKb / 1024 << " MiB\n";
    out << std::left << std::setw(16) << "kind";
    for (const std::string& o : shown) {
        out << std::right << std::setw(std::max<int>(8, static_cast<int>(o.size()) + 2)) << o;
    }
    out << "\n";
    const auto row = [&](const std::string& name, const std::map<std::string, int>& cells) {
        out << std::left << std::setw(16) << name;
        for (const std::string& o : shown) {
            const auto it = cells.find(o);
            out << std::right << std::setw(std::max<int>(8, static_cast<int>(o.size()) + 2))
                << (it == cells.end() ? 0 : it->second);
        }
        out << "\n";
    };
    for (const std::string_view kind : kMutationKinds) {
        const auto it = counts.find(std::string(kind));
        row(std::string(kind), it == counts.end() ? std::map<std::string, int>{} : it->second);
    }
    row("all", column);
    std::cout << out.str() << std::flush;
}

TEST(PackFuzz, TheShippedPackWalksTheRoadCleanly) {
    // The road itself, on the pack as shipped: every later case stands on it.
    Workspace work;
    CaseEnd end;
    runCases(1, 1, limits(), [&](std::size_t id) { return work.fresh(id); },
             [&](std::size_t, const CaseEnd& e) { end = e; });
    ASSERT_EQ(end.how, CaseEnd::How::Finished) << end.errors;
    EXPECT_TRUE(end.road.loaded) << end.road.report;
    EXPECT_EQ(end.road.trouble, "");
    EXPECT_TRUE(fs::exists(work.caseDir(0) / "scratch" / "road.png"));
    EXPECT_LE(end.peakKb, limits().memoryKb);
}

TEST(PackFuzz, SeededMutationsEndInACleanRunOrAPlacedReport) {
    const std::size_t cases = envNumber("SULLAM_FUZZ_CASES", kSanitized ? 300 : 200);
    const std::uint64_t firstSeed = envNumber("SULLAM_FUZZ_SEED", 1);
    const auto jobs = static_cast<int>(envNumber("SULLAM_FUZZ_JOBS", static_cast<std::uint64_t>(defaultJobs())));
    const bool keep = envNumber("SULLAM_FUZZ_KEEP", 0) != 0;
    const CaseLimits bounds = limits();

    Workspace work;
    std::map<std::size_t, Mutation> mutations;
    std::map<std::string, std::map<std::string, int>> counts;  // kind -> outcome -> cases
    std::vector<std::string> faults;
    std::vector<fs::path> kept;
    double slowest = 0;
    long peakKb = 0;
    runCases(
        cases, jobs, bounds,
        [&](std::size_t id) {
            CaseDirs dirs = work.fresh(id);
            mutations[id] = mutatePack(firstSeed + id, dirs.pack, work.caseDir(id) / "outside");
            return dirs;
        },
        [&](std::size_t id, const CaseEnd& end) {
            const Mutation& mutation = mutations[id];
            const Outcome outcome = judgeEnd(end, work.caseDir(id) / "pack", mutation, bounds);
            ++counts[mutation.kind][outcome.name];
            slowest = std::max(slowest, end.seconds);
            peakKb = std::max(peakKb, end.peakKb);
            if (outcome.fault) {
                faults.push_back("seed " + std::to_string(firstSeed + id) + " (" + mutation.kind + ": " +
                                 mutation.what + "): " + outcome.name + ": " + outcome.detail);
                if (keep) {
                    const fs::path place = fs::temp_directory_path() / ("sullam-fuzz-seed-" + std::to_string(firstSeed + id));
                    fs::remove_all(place);
                    fs::rename(work.caseDir(id), place);
                    kept.push_back(place);
                    return;
                }
            }
            std::error_code ignored;
            fs::remove_all(work.caseDir(id), ignored);
        });
    printCounts(counts, cases, slowest, peakKb);
    for (std::size_t i = 0; i < faults.size() && i < 25; ++i) {
        ADD_FAILURE() << faults[i];
    }
    EXPECT_EQ(faults.size(), 0U) << "faults in " << faults.size() << " of " << cases << " cases";
    for (const fs::path& place : kept) {
        std::cout << "kept " << place.string() << "\n";
    }
}

}  // namespace
}  // namespace sullam::fuzz

// The test program, or, called as a fuzzer's child, one case.
int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == sullam::fuzz::kCaseFlag) {
        return sullam::fuzz::runCaseHere(argv[2], argv[3]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
