// A hunt played in the real window under Xvfb with real X mouse and keyboard events (XTest): the
// test reads the live trace the way a player reads the screen, turns with relative mouse motion,
// walks with W, zooms with the right button and kills a stag with the left.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/HuntProcess.h"
#include "support/XvfbDisplay.h"

extern char** environ;

namespace hunt {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using test::HuntProcess;
using test::XvfbDisplay;

constexpr int kWidth = 640, kHeight = 400;  // the screen and the game's window: the pointer is always over it
constexpr double kLookScale = 0.1 * 120;    // degrees turned per pixel per second of frame time (look axis 0.1 per
                                             // pixel, the controller's 120 degrees per second at full deflection)
constexpr double kBodyHeight = 1.3;          // a stag's body centre above its feet, units
constexpr double kQuietRange = 58;           // beyond 50 units a jungle stag walks; nearer, it runs off
constexpr std::chrono::seconds kHuntLimit(240);  // the whole hunt, generous for a loaded machine

double wrap(double deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}

// The game, running in the window, its pid and trace.
class GameProcess {
public:
    ~GameProcess() { stop(); }
    bool start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
        std::vector<std::string> all = {HUNT_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e) {
            const std::string_view v(*e);
            bool replaced = false;
            for (const std::string& x : extraEnv) replaced |= v.substr(0, v.find('=') + 1) == x.substr(0, x.find('=') + 1);
            if (!replaced) env.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        return posix_spawn(&pid_, HUNT_BINARY, nullptr, nullptr, argv.data(), envp.data()) == 0;
    }
    // Whether it is still running (reaps it once it has ended).
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) return true;
        pid_ = 0;
        return false;
    }
    void stop() {
        if (!running()) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

// Reads the trace as the game writes it: whole lines only, from where the last read stopped.
class TraceFollower {
public:
    explicit TraceFollower(std::string path) : path_(std::move(path)) {}
    // The new whole lines.
    std::vector<json> poll() {
        std::vector<json> lines;
        std::ifstream in(path_, std::ios::binary);
        if (!in) return lines;
        in.seekg(static_cast<std::streamoff>(offset_));
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t start = 0;
        for (size_t end; (end = chunk.find('\n', start)) != std::string::npos; start = end + 1)
            if (end > start) lines.push_back(json::parse(chunk.substr(start, end - start)));
        offset_ += start;
        return lines;
    }

private:
    std::string path_;
    size_t offset_ = 0;
};

// What the player sees of the hunt in one state line.
struct View {
    double t = 0;
    double x = 0, z = 0, yaw = 0;  // the player's feet and facing, degrees (0 looks along +z)
    double eyeY = 0, pitch = 0;    // the view's height and tilt, degrees up (the ground has relief)
    struct Stag {
        uint64_t id;
        double x, y, z;
    };
    std::vector<Stag> stags;
    static std::optional<View> of(const json& state) {
        View v;
        v.t = state["t"].get<double>();
        bool player = false;
        for (const json& o : state["objects"]) {
            if (o["tag"] == "Player") {
                v.x = o["pos"][0].get<double>();
                v.z = o["pos"][2].get<double>();
                v.yaw = o["rot"][1].get<double>();
                player = true;
            } else if (o["name"] == "MainCamera") {
                v.eyeY = o["pos"][1].get<double>();
                const double tilt = o["rot"][0].get<double>();
                v.pitch = tilt > 180 ? 360 - tilt : -tilt;
            } else if (o["tag"] == "Enemy" && o["active"] == true) {
                v.stags.push_back({o["id"].get<uint64_t>(), o["pos"][0].get<double>(), o["pos"][1].get<double>(),
                                   o["pos"][2].get<double>()});
            }
        }
        if (!player) return std::nullopt;
        return v;
    }
};

// Real X input through the XTest extension.
class XInput {
public:
    ~XInput() {
        if (x_) XCloseDisplay(x_);
    }
    bool open(const std::string& display) {
        x_ = XOpenDisplay(display.c_str());
        int event = 0, error = 0, major = 0, minor = 0;
        return x_ && XTestQueryExtension(x_, &event, &error, &major, &minor);
    }
    void move(int dx, int dy) { send([&] { XTestFakeRelativeMotionEvent(x_, dx, dy, 0); }); }
    void button(unsigned b, bool down) { send([&] { XTestFakeButtonEvent(x_, b, down, 0); }); }
    void key(KeySym k, bool down) { send([&] { XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, k), down, 0); }); }

private:
    template <class F>
    void send(F f) {
        f();
        XSync(x_, False);
    }
    Display* x_ = nullptr;
};

TEST(ScenarioXInput, AStagFallsToARealClickAfterRealMouseMotionTurnsTheView) {
    if (XvfbDisplay::binary().empty()) GTEST_SKIP() << "Xvfb is not installed: no X server to play the hunt in";
#ifdef __SANITIZE_ADDRESS__
    // Aiming from the live trace needs the game near its normal frame rate; a sanitized game with
    // software rendering runs a few frames a second. The window's real X input is still tested
    // in this build by WindowCaptureTest, in process.
    GTEST_SKIP() << "the sanitized window game is too slow to aim from its trace";
#endif
    XvfbDisplay xvfb;
    ASSERT_TRUE(xvfb.start(kWidth, kHeight)) << xvfb.error();
    XInput x;
    ASSERT_TRUE(x.open(xvfb.name())) << "no XTest on " << xvfb.name();

    HuntProcess p;
    // The script only looks: a state line every tenth of a second, never a control.
    std::string script;
    for (int i = 5; i < 2400; ++i) script += "{\"at\":" + std::to_string(i / 10.0) + ",\"dump\":true}\n";
    p.write("look.jsonl", script);
    GameProcess game;
    ASSERT_TRUE(game.start({"--scene", "2", "--level", "1", "--seed", "5", "--seconds", "300", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                            "--script", p.path("look.jsonl"), "--trace", p.path("trace.jsonl"), "--prefs", p.path("s.db")},
                           {"DISPLAY=" + xvfb.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                            "XDG_DATA_HOME=" + p.path("data"), "XDG_CACHE_HOME=" + p.path("cache")}));
    TraceFollower trace(p.path("trace.jsonl"));

    std::optional<View> view, before;
    bool killed = false, zoomed = false, walking = false, firing = false;
    int shots = 0, clicksSinceView = 0;
    double pixelsSinceView = 0, pixelsUpSinceView = 0, degreesPerPixel = kLookScale / 60, turned = 0;
    std::map<uint64_t, int> missesOn;  // shots at each stag that did not kill it
    uint64_t target = 0;
    std::string log;
    Clock::time_point fireUntil{}, lastMove{};
    const auto until = Clock::now() + kHuntLimit;
    while (!killed && Clock::now() < until && game.running()) {
        for (const json& line : trace.poll()) {
            if (line["event"] == "log" && line["text"] == "Shooted") killed = true;
            if (line["event"] != "state") continue;
            before = view;
            view = View::of(line);
            if (view && before && view->t > before->t && pixelsSinceView != 0) {
                // How far a pixel turned the view since the last look: the frame rate decides it.
                const double perPixel = wrap(view->yaw - before->yaw) / pixelsSinceView;
                if (perPixel > 0.02 && perPixel < 2) degreesPerPixel = 0.5 * degreesPerPixel + 0.5 * perPixel;
            }
            if (view && before) turned += std::abs(wrap(view->yaw - before->yaw));
            pixelsSinceView = 0;
            pixelsUpSinceView = 0;
            clicksSinceView = 0;
        }
        if (!view || view->stags.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // The nearest stag not yet given up on, led by its walk since the last look.
        const View::Stag* stag = nullptr;
        double best = 1e9;
        for (const View::Stag& s : view->stags) {
            const double d = std::hypot(s.x - view->x, s.z - view->z) + 40.0 * (missesOn[s.id] / 6);
            if (d < best) best = d, stag = &s;
        }
        target = stag->id;
        double sx = stag->x, sz = stag->z;
        if (before)
            for (const View::Stag& s : before->stags)
                if (s.id == stag->id && view->t > before->t) {
                    const double lead = 0.15 + std::hypot(sx - view->x, sz - view->z) / 250;
                    sx += (stag->x - s.x) / (view->t - before->t) * lead;
                    sz += (stag->z - s.z) / (view->t - before->t) * lead;
                }
        const double distance = std::hypot(sx - view->x, sz - view->z);
        const double wanted = std::atan2(sx - view->x, sz - view->z) * 180 / M_PI;
        // What is left to turn, less what the motion sent since the last look has turned already.
        const double error = wrap(wanted - view->yaw) - pixelsSinceView * degreesPerPixel;
        const double tolerance = std::atan2(0.3, distance) * 180 / M_PI;
        // Up or down to the middle of the body (1.3 above the stag's feet), less what was sent already.
        const double wantedPitch = std::atan2(stag->y + 1.3 - view->eyeY, distance) * 180 / M_PI;
        const double pitchError = wantedPitch - view->pitch - pixelsUpSinceView * degreesPerPixel;

        // Turn: a few pixels every frame's worth of time, so no frame sees more than full deflection.
        if (Clock::now() - lastMove >= std::chrono::milliseconds(16)) {
            int px = static_cast<int>(std::clamp(std::round(error / degreesPerPixel), -3.0, 3.0));
            int up = static_cast<int>(std::clamp(std::round(pitchError / degreesPerPixel), -3.0, 3.0));
            if (std::abs(error) <= tolerance * 0.5) px = 0;
            if (std::abs(pitchError) <= tolerance * 0.5) up = 0;
            if (px != 0 || up != 0) {
                x.move(px, -up);  // the pointer going up looks up
                pixelsSinceView += px;
                pixelsUpSinceView += up;
                lastMove = Clock::now();
            }
        }
        // Walk in while the stag is far and ahead; stop short of where it would take fright.
        const bool walk = distance > kQuietRange && std::abs(error) < 20;
        if (walk != walking) x.key(XK_w, walking = walk);
        // Raise the scope once roughly on target.
        if (!zoomed && std::abs(error) < 6 && distance < kQuietRange + 15) {
            x.button(Button3, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            x.button(Button3, false);
            zoomed = true;
            log += "zoom at " + std::to_string(view->t) + "\n";
        }
        // Fire: a short click while the view has just been seen on the body and nothing is moving it.
        if (firing && Clock::now() >= fireUntil) {
            x.button(Button1, false);
            firing = false;
        }
        if (!firing && zoomed && !walking && clicksSinceView == 0 && pixelsSinceView == 0 && pixelsUpSinceView == 0 &&
            std::abs(wrap(wanted - view->yaw)) < tolerance && std::abs(wantedPitch - view->pitch) < tolerance &&
            distance < kQuietRange + 12) {
            x.button(Button1, true);
            firing = true;
            fireUntil = Clock::now() + std::chrono::milliseconds(120);
            ++shots;
            ++clicksSinceView;
            ++missesOn[target];
            log += "shot " + std::to_string(shots) + " at " + std::to_string(view->t) + ": distance " + std::to_string(distance) +
                   ", off by " + std::to_string(wrap(wanted - view->yaw)) + " deg, " + std::to_string(wantedPitch - view->pitch) +
                   " deg up\n";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    if (walking) x.key(XK_w, false);
    if (firing) x.button(Button1, false);
    ASSERT_TRUE(killed) << "no stag fell in " << kHuntLimit.count() << " s" << (game.running() ? "" : " (the game ended early)")
                        << "; " << shots << " shots\n" << log;
    // The fallen stag goes from the hunt: a destroy of an Enemy, and one stag fewer in the next looks.
    const size_t stagsBefore = view->stags.size();
    bool removed = false;
    size_t stagsAfter = stagsBefore;
    const auto settle = Clock::now() + std::chrono::seconds(30);
    while (!(removed && stagsAfter < stagsBefore) && Clock::now() < settle && game.running()) {
        for (const json& line : trace.poll()) {
            if (line["event"] == "destroy" && line["tag"] == "Enemy") removed = true;
            if (line["event"] == "state" && removed)
                if (auto v = View::of(line)) stagsAfter = v->stags.size();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    game.stop();
    EXPECT_TRUE(removed) << "the shot stag was never removed";
    EXPECT_LT(stagsAfter, stagsBefore);
    EXPECT_GT(shots, 0);
    EXPECT_GT(turned, 1.0) << "the mouse's motion turned the view";
    RecordProperty("shots", shots);
}

}  // namespace
}  // namespace hunt
