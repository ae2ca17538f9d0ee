#pragma once
// A private X server for tests that play in a real window: Xvfb on a display number it picks
// itself (free at that moment), stopped when the object goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace hunt::test {

class XvfbDisplay {
public:
    // The Xvfb binary, or "" when it is not installed.
    static std::string binary() {
        for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
            const std::string p = std::string(dir) + "/Xvfb";
            if (access(p.c_str(), X_OK) == 0) return p;
        }
        return "";
    }

    XvfbDisplay() = default;
    ~XvfbDisplay() { stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts the server with one screen of that size (pixels) and waits, up to `timeout`, until it
    // accepts clients. False with a message in error() otherwise.
    bool start(int width, int height, std::chrono::seconds timeout = std::chrono::seconds(60)) {
        const std::string xvfb = binary();
        if (xvfb.empty()) return fail("Xvfb is not installed");
        int fds[2];
        if (pipe(fds) != 0) return fail("no pipe for Xvfb's display number");
        // Xvfb writes the display number it chose to this descriptor once it is ready for clients.
        std::vector<std::string> args = {xvfb,      "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                         std::to_string(width) + "x" + std::to_string(height) + "x24",
                                         "-nolisten", "tcp",      "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            pid_ = 0;
            return fail("Xvfb could not be started");
        }
        std::string number;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (number.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;  // Xvfb went away
            number.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            stop();
            return fail("Xvfb did not report a display within " + std::to_string(timeout.count()) + " s");
        }
        name_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    // ":N", once started.
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    pid_t pid_ = 0;
    std::string name_;
    std::string error_;
};

}  // namespace hunt::test
