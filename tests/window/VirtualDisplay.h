#pragma once
// A private X server (Xvfb) for the real-window test. It picks a free display number
// itself (-displayfd), so that it never meets another X server on the machine, and it
// is ended with its guard.

#include "tests/window/Process.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sullam::wintest {

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of `width` x `height` x 24 and waits until it takes
    // clients; throws with Xvfb's own words when it does not come up.
    VirtualDisplay(int width, int height, const std::filesystem::path& logFile);
    const std::string& name() const { return name_; }  // ":N", for DISPLAY

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

}  // namespace sullam::wintest
