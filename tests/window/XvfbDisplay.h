#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

extern char** environ;

// A private X server for one test: Xvfb picks a free display itself (-displayfd) and reports it
// once it accepts connections, so nothing races with other servers on the machine. -noreset:
// by default the server resets when its last client leaves, and a connection made during that
// reset (a display check followed by the window) fails now and then.
class XvfbDisplay {
public:
    static constexpr int START_TIMEOUT_MS = 15000;

    XvfbDisplay() {
        int ready[2];
        if (pipe(ready) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1100x24", "-nolisten", "tcp", "-noreset", nullptr};
        if (posix_spawnp(&_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c;
        while (_pid > 0 && poll(&wait, 1, START_TIMEOUT_MS) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty()) Name = ":" + number;
    }

    ~XvfbDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }

    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    static bool Installed() { return std::system("command -v Xvfb > /dev/null 2>&1") == 0; }

    // Points SDL in this process at the server: silent audio and the software renderer drawing
    // the window's own pixels (the same on every machine, no GL behind them).
    void UseForSdl() const {
        setenv("DISPLAY", Name->c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }

    std::optional<std::string> Name; // e.g. ":3"; empty when the server did not come up

private:
    pid_t _pid = -1;
};
