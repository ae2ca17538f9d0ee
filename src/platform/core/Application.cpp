#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/Engine.h"

extern char** environ;

namespace hunt {

void Application::quit() { Engine::current().requestQuit(); }

bool Application::isHeadless() { return Engine::current().config().headless; }

void Application::openURL(const std::string& url) {
    Engine& e = Engine::current();
    e.emit("url", {{"url", url}});
    if (e.config().headless) return;
    // The page address is one argument of the opener; no shell ever sees it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        e.emit("log", {{"text", "could not start the URL opener xdg-open"}});
        return;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace hunt
