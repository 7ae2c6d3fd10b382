// Ten thousand visits of the topic pages, in-process through the driver, each with a
// little play in its quiz (answers, every aid, Next, both panels opened and closed, a
// loss or a win): the quiz that a page discards takes all its clips and memory with
// it, so that the live clips and the heap in use after the last visit are those after
// the first.
//
// Label `soak`. A sanitizer build keeps freed memory in quarantine and counts heap in
// its own allocator, so the figures mean nothing there: the test skips itself.

#include "tests/scenario/Roads.h"

#include "tests/scenario/Sanitized.h"

#include <malloc.h>

#include <chrono>
#include <iostream>

namespace sullam::testing {
namespace {

constexpr int kVisits = 10000;
constexpr long kHeapSlack = 1 << 20;  // bytes

// One visit: from the chooser to a page and back to the chooser, with play between.
struct Visit {
    std::string list;   // the chooser's button to the page's list
    std::string topic;  // the list's button to the page
    std::string play;   // what the player does there
    std::string endsOn; // the quiz screen that the play ends on
};

// Clicks that miss on a page (a closed panel's button, say) are part of the play.
std::vector<Visit> visitRoads() {
    return {
        {"fsd22", "karmwmoroaa",
         "click wasaiaaa; click gomhoor; tick 120; click mcbtn1; click altaly; click backwasaia; click etessal; "
         "click mcbtn11; click altaly; click hazf; tick 40; click backgomhorr; click mcbtn1; click altaly; "
         "click mcbtn3",
         "16"},
        {"fsd22", "alrabeeee",
         "click hazf; click mcbtn1; click altaly; click gomhoor; tick 30; click mcbtn11; click altaly; "
         "click etessal; click backgomhorr; click mcbtn2",
         "16"},
        {"fsd11", "zamanaloo", climbTo(7) + "click gomhoor; tick 101; click mcbtn1; click altaly; click mcbtn4", "17"},
        {"fsd11", "alnahall",
         "click gomhoor; click hazf; click etessal; " + climbTo(3, "mcbtn1") +
             "tick 60; click backgomhorr; click mcbtn1; click altaly; click wasaiaaa; click mcbtn3",
         "16"},
        {"fsd11", "omalaseerrra", climbTo(12, "mcbtn1") + "click hazf; click etessal; click mcbtn2", "18"},
        {"fsd11", "saidalskor", "click gomhoor; tick 5", "1"},
        {"fsd22", "gheptaafekra", climbTo(15) + "click gomhoor; click mcbtn1; tick 30", "19"},
        {"fsd11", "manllraeia", "click etessal; click hazf; click backgomhorr; click backgomhorr; click mcbtn4", "16"},
    };
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

TEST(Soak, TenThousandVisitsOfTheTopicPagesLeaveNoClipsAndNoHeapBehind) {
    if (kSanitized) {
        GTEST_SKIP() << "a sanitizer build keeps freed memory in quarantine: heap figures mean nothing here";
    }
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    const display::Stage& stage = probe.game().stage();
    const std::vector<Visit> roads = visitRoads();
    probe.road("screen 3");
    const auto visit = [&](const Visit& v) {
        probe.road("click " + v.list + "; click " + v.topic + "; " + v.play + "; click back55; click back1");
    };
    const auto started = std::chrono::steady_clock::now();
    // One round of every road first, so that the first figures are taken with every
    // cache (content texts, bindings' tables) as full as it will be; it shows too that
    // each road plays as it should.
    for (const Visit& v : roads) {
        SCOPED_TRACE(v.topic);
        probe.road("click " + v.list + "; click " + v.topic + "; " + v.play);
        EXPECT_EQ(probe.state().quiz, v.endsOn);
        probe.road("click back55; click back1");
        ASSERT_EQ(probe.screen(), "3") << "each visit ends on the chooser";
    }
    const std::size_t firstClips = stage.clipCount();
    const std::size_t firstHeap = heapInUse();
    std::size_t mostClips = firstClips, mostHeap = firstHeap;
    for (int n = 0; n < kVisits; ++n) {
        visit(roads[static_cast<std::size_t>(n) % roads.size()]);
        mostClips = std::max(mostClips, stage.clipCount());
        mostHeap = std::max(mostHeap, heapInUse());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(probe.screen(), "3");
    const std::size_t lastClips = stage.clipCount();
    const std::size_t lastHeap = heapInUse();
    const long drift = static_cast<long>(lastHeap) - static_cast<long>(firstHeap);
    std::cout << "soak: " << kVisits << " visits in " << seconds << " s; clips " << firstClips << " after the first, "
              << lastClips << " after the last, " << mostClips << " at most on the chooser; heap in use "
              << firstHeap << " B after the first, " << lastHeap << " B after the last (drift " << drift
              << " B), " << mostHeap << " B at most\n";
    EXPECT_EQ(lastClips, firstClips);
    EXPECT_LE(std::labs(drift), kHeapSlack);
}

}  // namespace
}  // namespace sullam::testing
