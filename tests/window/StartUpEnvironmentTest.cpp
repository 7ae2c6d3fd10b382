// The start's environment: what it sets for which surroundings, and that everything
// comes back as it was, unset variables unset and empty ones empty.

#include "app/window/StartUpEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace sullam::window {
namespace {

namespace fs = std::filesystem;
using Value = std::optional<std::string>;

// Unset gives nullopt and set but empty gives an empty string; the checks below rely on telling
// the two apart.
Value read(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? Value(value) : std::nullopt;
}

void put(const char* name, const Value& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// A folder with a listening socket named bus in it, as a user's session has.
class RuntimeDir {
public:
    // The name depends only on the process id, so successive cases reuse one folder: it is emptied
    // first, and only one RuntimeDir may live at a time.
    explicit RuntimeDir(bool withBus) : dir_(fs::temp_directory_path() / ("sullam-env-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (withBus) {
            socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = (dir_ / "bus").string();
            // At most one byte less than the array is copied, so the zeroed address keeps its
            // terminating null.
            path.copy(address.sun_path, sizeof address.sun_path - 1);
            EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        }
    }
    ~RuntimeDir() {
        // Closing a bound socket leaves its file in place; remove_all takes that away with the
        // folder.
        if (socket_ >= 0) ::close(socket_);
        fs::remove_all(dir_);
    }
    std::string path() const { return dir_.string(); }

private:
    fs::path dir_;
    int socket_ = -1;
};

// One row of surroundings. With an empty bus address and no bus in the runtime folder, the address
// reads "disabled:" while the guard holds and must come back empty, not unset.
struct Case {
    const char* name;
    Value compose, bus;
    enum { NoRuntimeDir, RuntimeDirWithoutBus, RuntimeDirWithBus } runtime;
    Value busDuring;  // the session bus address while the guard holds
};

TEST(StartUpEnvironment, SetsWhatTheStartSkipsAndGivesEverythingBack) {
    // Taken before the first case changes them and put back after the loop. The checks in between
    // are EXPECTs, which do not return early, so a failing case still reaches that clean-up.
    const Value saved[] = {read("XCOMPOSEFILE"), read("DBUS_SESSION_BUS_ADDRESS"), read("XDG_RUNTIME_DIR")};
    const Case cases[] = {
        {"nothing set", {}, {}, Case::NoRuntimeDir, "disabled:"},
        {"a bus address and a compose file of the user's", "/home/a/.XCompose", "unix:path=/run/user/1/bus",
         Case::NoRuntimeDir, "unix:path=/run/user/1/bus"},
        {"an empty bus address", {}, "", Case::RuntimeDirWithoutBus, "disabled:"},
        {"a runtime folder without a bus", {}, {}, Case::RuntimeDirWithoutBus, "disabled:"},
        {"the session's bus in the runtime folder", {}, {}, Case::RuntimeDirWithBus, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RuntimeDir runtime(c.runtime == Case::RuntimeDirWithBus);
        put("XCOMPOSEFILE", c.compose);
        put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        // The folder exists in every case; without a runtime folder means only that the variable
        // is unset. All three variables must be in place before the guard is made, as it changes
        // the environment on construction.
        put("XDG_RUNTIME_DIR", c.runtime == Case::NoRuntimeDir ? Value() : Value(runtime.path()));
        {
            StartUpEnvironment environment;
            EXPECT_EQ(read("XCOMPOSEFILE"), Value("/dev/null"));
            EXPECT_EQ(read("DBUS_SESSION_BUS_ADDRESS"), c.busDuring);
            environment.restore();
            EXPECT_EQ(read("XCOMPOSEFILE"), c.compose);
            EXPECT_EQ(read("DBUS_SESSION_BUS_ADDRESS"), c.bus);
            // This value differs from both the case's own and the guard's /dev/null, so a
            // destructor that restored again after restore() would show in the next check.
            put("XCOMPOSEFILE", "/set/after/the/restore");
        }
        EXPECT_EQ(read("XCOMPOSEFILE"), Value("/set/after/the/restore")) << "a second restore changed it";
        {
            // No restore() here, so the destructor alone must bring back the path set above and
            // the case's bus address, unsetting it again where the case had none.
            const StartUpEnvironment destroyedUnused;
        }
        EXPECT_EQ(read("XCOMPOSEFILE"), Value("/set/after/the/restore")) << "the destructor did not restore";
        EXPECT_EQ(read("DBUS_SESSION_BUS_ADDRESS"), c.bus);
    }
    put("XCOMPOSEFILE", saved[0]);
    put("DBUS_SESSION_BUS_ADDRESS", saved[1]);
    put("XDG_RUNTIME_DIR", saved[2]);
}

}  // namespace
}  // namespace sullam::window
