#pragma once
// Points SDL at its off-screen video driver for as long as it lives, then puts back whatever the
// environment said before. Declare it before the window it is for, so the window goes first.
#include <cstdlib>
#include <optional>
#include <string>

namespace hunt::test {

class OffscreenVideo {
public:
    OffscreenVideo() {
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) saved_ = d;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~OffscreenVideo() {
        if (saved_)
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace hunt::test
