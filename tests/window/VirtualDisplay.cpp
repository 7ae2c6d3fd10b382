/*
 * Starts Xvfb as a child process and waits for it to report its display number through a pipe. The
 * child holds the write end, and the constructor reads the other end until a newline, end of file,
 * a read error or a 20 second deadline. The number then becomes the display name; without one, the
 * constructor throws with the text of the log file.
 */
#include "tests/window/VirtualDisplay.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace sullam::wintest {
namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height, const std::filesystem::path& logFile) {
    if (!findOnPath("Xvfb"))
        throw std::runtime_error("Xvfb is not installed (Debian package xvfb; scripts/test installs it)");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    const int readFd = fds[0];
    const int writeFd = fds[1];

    SpawnOptions options;
    options.logFile = logFile;
    // The pipe's ends are close-on-exec; the server needs the write end, whose number it is given
    // after -displayfd.
    options.inheritFds = {writeFd};
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(writeFd), "-screen", "0",
                                     screen, "-nolisten", "tcp", "-noreset"},
            options);
    } catch (...) {
        ::close(readFd);
        ::close(writeFd);
        throw;
    }
    ::close(writeFd);

    // Xvfb writes its display number and a newline once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The parent's write end is already closed, so a server that exits early causes end of file
    // here instead of a wait for the full deadline.
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{readFd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&pfd, 1, static_cast<int>(left.count())) == 0) break;
        char buf[32];
        ssize_t got = ::read(readFd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        number.append(buf, static_cast<std::size_t>(got));
    }
    ::close(readFd);
    const auto end = number.find('\n');
    if (end == std::string::npos || end == 0)
        throw std::runtime_error("Xvfb did not come up:\n" + readAll(logFile));
    // The bytes 99 and a newline become :99.
    name_ = ":" + number.substr(0, end);
}

}  // namespace sullam::wintest
