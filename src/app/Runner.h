#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "platform/ui/UiDrawItem.h"

namespace hunt {

class Content;
class Engine;
class InputSystem;
class LogEcho;
class PrefsStore;
class Script;
struct StaticDesc;
class ScriptPlayer;
class TraceWriter;
class UiSystem;
class Window;

// One run of the game as the command line asked for it: checks the script and content, opens the
// saved settings, builds the engine with its systems, loads the first scene and runs frames, headless
// (exactly 1/fps of real time per frame, never sleeping) or in a window (real time), until a frame or
// time limit, a quit, or the window closing. Bad input is found before the saved settings are opened,
// so a run that stops for it changes nothing on disk.
class Runner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;   // something other than the input went wrong
    static constexpr int kExitBadInput = 2;  // a bad option, script line or content file

    // Messages go to err ("hunt: ..."), "content OK" and the like to out.
    explicit Runner(RunOptions options, std::FILE* out = stdout, std::FILE* err = stderr);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // The whole run; returns the exit status.
    int run();

    // The pieces of run(), for tests and benchmarks.
    // Validates every file of the content folder (both scene lists), prints each error; the exit status.
    int checkContent();
    // Everything up to the first scene: 0 when frames may run, else the exit status (message printed).
    int prepare();
    // Runs one frame; false (nothing run) once the run is over.
    bool step();
    // Writes the final state line and the screenshot, closes the settings and the trace; the exit status.
    int finish();

    // The engine, once prepare() succeeded.
    Engine& engine() { return *engine_; }
    // Frames run so far.
    int64_t framesRun() const { return frame_; }

private:
    int fail(int status, const std::string& message);
    bool limitReached(double now) const;
    bool stop();  // marks the run over; false, for step()
    int resolveScene(std::string& error) const;
    // The stages of prepare(), in order; those that can fail return 0 to go on, else the exit status.
    int loadScript();
    int openContent();
    int checkStartOptions();
    int openWindowAndTrace();
    void buildEngine();
    void openPrefs();
    int loadFirstScene();
    bool shootHeadless(std::string& error);
    // The UI's draw list with the house-ad card on top while an ad shows.
    std::vector<UiDrawItem> withAdCard(std::vector<UiDrawItem> items) const;

    RunOptions options_;
    std::FILE* out_;
    std::FILE* err_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<Script> script_;  // checked; handed to the player once the engine exists
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<LogEcho> logEcho_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PrefsStore> prefs_;
    InputSystem* input_ = nullptr;
    ScriptPlayer* player_ = nullptr;  // owned by the engine
    UiSystem* ui_ = nullptr;
    std::string contentDir_;                 // the content folder this run reads
    const StaticDesc* levelNo_ = nullptr;    // the static field --level sets, when given
    int startScene_ = 0;
    int64_t frame_ = 0;        // the next frame's number
    double lastTime_ = 0;      // seconds since the start of the last frame run
    bool over_ = false;
    std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace hunt
