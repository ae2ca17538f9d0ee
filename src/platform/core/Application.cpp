#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/Engine.h"

extern char** environ;

namespace hunt {

void Application::quit() { Engine::current().requestQuit(); }

bool Application::isHeadless() { return Engine::current().config().headless; }

bool Application::isWebAddress(std::string_view url) {
    std::size_t rest = 0;
    for (std::string_view scheme : {"https://", "http://"}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        if (same) rest = scheme.size();
    }
    if (rest == 0) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

void Application::openURL(const std::string& url) {
    Engine& e = Engine::current();
    if (!isWebAddress(url)) {
        constexpr std::size_t kShown = 200;
        std::string shown = url.size() > kShown ? url.substr(0, kShown) + "..." : url;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';  // one log line stays one line
        e.emit("log", {{"text", "not opening \"" + shown + "\": only https: and http: addresses are opened"}});
        return;
    }
    e.emit("url", {{"url", url}});
    if (e.config().headless) return;
    // The page address is one argument of the opener; no shell ever sees it. It starts with "http", so
    // the opener cannot take it for an option (xdg-open refuses a "--" before it).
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
