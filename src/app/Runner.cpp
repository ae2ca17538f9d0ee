#include "app/Runner.h"

#include <charconv>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "app/AdCard.h"
#include "app/LogEcho.h"
#include "app/MediaCheck.h"
#include "app/Script.h"
#include "app/Autoplay.h"
#include "app/ScriptPlayer.h"
#include "app/TraceWriter.h"
#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/ads/AdService.h"
#include "platform/ads/Advertisement.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/gui/GuiSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

namespace hunt {

namespace {

constexpr double kTimeEpsilon = 1e-9;      // frame times equal within this
constexpr std::chrono::duration<double> kWindowFrameTime(1.0 / 60);  // pacing when the display does not wait for vsync

// Baked navmeshes are kept between runs in the user's cache folder.
std::string navCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/hunt";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/hunt";
    return {};
}

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

const StaticDesc* findStatic(std::string_view name) {
    for (const auto& type : TypeRegistry::instance().all())
        for (const StaticDesc& s : type->statics)
            if (s.name == name) return &s;
    return nullptr;
}

Value toValue(const PrefValue& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return Value(static_cast<int64_t>(*i));
    return Value(std::get<std::string>(v));
}

}  // namespace

Runner::Runner(RunOptions options, std::FILE* out, std::FILE* err)
    : options_(std::move(options)), out_(out), err_(err) {}

Runner::~Runner() {
    // The scene goes first: its components may still write settings as they end.
    if (engine_ && trace_) engine_->removeSink(trace_.get());
    engine_.reset();
    if (PlayerPrefs::bound() == prefs_.get()) PlayerPrefs::bind(nullptr);
    prefs_.reset();
}

int Runner::fail(int status, const std::string& message) {
    std::fprintf(err_, "hunt: %s\n", message.c_str());
    return status;
}

int Runner::run() {
    if (options_.checkContent) return checkContent();
    if (int status = prepare(); status != kExitOk) return status;
    while (step()) {
    }
    return finish();
}

int Runner::checkContent() {
    registerGameTypes();  // the platform's component types with the game's
    const std::string dir = options_.content.empty() ? defaultContentDir() : options_.content;
    const std::vector<ContentError> errors =
        Content::checkAll(dir, {RunOptions::kSceneList, RunOptions::kClassicSceneList}, MediaCheck::loads);
    for (const ContentError& e : errors) std::fprintf(err_, "%s\n", e.text().c_str());
    if (!errors.empty()) {
        std::fprintf(err_, "hunt: %zu content error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                     dir.c_str());
        return kExitBadInput;
    }
    std::fprintf(out_, "content OK\n");
    return kExitOk;
}

int Runner::resolveScene(std::string& error) const {
    const std::vector<SceneEntry>& scenes = content_->scenes();
    if (options_.scene.empty()) {
        if (scenes.empty()) {
            error = "the scene list is empty";
            return -1;
        }
        for (const SceneEntry& e : scenes)
            if (e.index == 0) return 0;
        return scenes.front().index;
    }
    // A number is an index; anything else is a name.
    const bool byIndex = allDigits(options_.scene);
    int index = -1;
    if (byIndex) std::from_chars(options_.scene.data(), options_.scene.data() + options_.scene.size(), index);
    std::string known;
    for (const SceneEntry& e : scenes) {
        if (byIndex ? e.index == index : e.name == options_.scene) return e.index;
        known += (known.empty() ? "" : ", ") + std::to_string(e.index) + " \"" + e.name + "\"";
    }
    error = "--scene: no scene " + std::string(byIndex ? "with index " : "named ") + options_.scene +
            " in the scene list (it has " + known + ")";
    return -1;
}

// The set-up, stage by stage: everything that can be wrong with the input is found before anything
// is opened or written, so a run refused for it changes nothing on disk.
int Runner::prepare() {
    registerGameTypes();  // the platform's component types with the game's
    int status = loadScript();
    if (status == kExitOk) status = openContent();
    if (status == kExitOk) status = checkStartOptions();
    if (status == kExitOk) status = openWindowAndTrace();
    if (status != kExitOk) return status;
    buildEngine();
    openPrefs();
    return loadFirstScene();
}

// 1. The script, checked line by line before the run starts.
int Runner::loadScript() {
    if (options_.script.empty()) return kExitOk;
    std::vector<std::string> errors;
    Script script = Script::load(options_.script, TypeRegistry::instance(), errors);
    for (const std::string& e : errors) std::fprintf(err_, "hunt: script %s: %s\n", options_.script.c_str(), e.c_str());
    if (!errors.empty()) return kExitBadInput;
    script_ = std::make_unique<Script>(std::move(script));
    return kExitOk;
}

// 2. The content folder and its scene list (the classic one with --classic).
int Runner::openContent() {
    contentDir_ = options_.content.empty() ? defaultContentDir() : options_.content;
    std::vector<ContentError> errors;
    content_ = Content::open(contentDir_, options_.classic ? RunOptions::kClassicSceneList : RunOptions::kSceneList, errors);
    for (const ContentError& e : errors) std::fprintf(err_, "hunt: content %s: %s\n", contentDir_.c_str(), e.text().c_str());
    if (!content_ || !errors.empty()) {
        if (errors.empty()) std::fprintf(err_, "hunt: content %s could not be opened\n", contentDir_.c_str());
        return kExitBadInput;
    }
    return kExitOk;
}

// 3. The options that name things in the content or the build: the first scene, the level.
int Runner::checkStartOptions() {
    std::string error;
    startScene_ = resolveScene(error);
    if (startScene_ < 0) return fail(kExitBadInput, error);
    if (options_.level > 0) {
        levelNo_ = findStatic("LevelNo");
        if (!levelNo_ || !levelNo_->set) return fail(kExitFailure, "--level: this build has no static field LevelNo");
    }
    return kExitOk;
}

// 4. The window (unless headless) and the trace file.
int Runner::openWindowAndTrace() {
    std::string error;
    if (!options_.headless) {
        Window::OpenResult why = Window::OpenResult::Opened;
        window_ = Window::open(options_.width, options_.height, "Hunt", error, &why);
        if (!window_ && why == Window::OpenResult::NoDisplay)
            return fail(kExitFailure, "no display: use --headless, or set DISPLAY" + (error.empty() ? "" : " (" + error + ")"));
        if (!window_) return fail(kExitFailure, "cannot open the window: " + error + " (use --headless to run without one)");
        window_->setContentDir(contentDir_);
    }
    if (!options_.trace.empty()) {
        trace_ = std::make_unique<TraceWriter>();
        if (!trace_->open(options_.trace, error)) return fail(kExitFailure, error);
    }
    return kExitOk;
}

// 5. The engine and its systems, in frame order: input first, the UI reads what input swapped in,
// script calls run after both; then the runtime services (physics, navigation, animation, sound, ads).
void Runner::buildEngine() {
    EngineConfig config;
    config.headless = options_.headless;
    config.seed = options_.seed ? *options_.seed : options_.headless ? 1 : std::random_device{}();
    config.screenWidth = options_.width;
    config.screenHeight = options_.height;
    if (options_.headless) {
        // Headless, every frame is exactly 1/fps of game time, however long: the stall cap and the
        // fixed-step limit that keep a window run from leaping or spiralling would slow it down.
        config.maxFrameTime = 0;
        config.maxFixedSteps = 0;
    }
    engine_ = std::make_unique<Engine>(config);
    input_ = engine_->addSystem(std::make_unique<InputSystem>());
    ui_ = engine_->addSystem(std::make_unique<UiSystem>(*engine_));
    if (script_) player_ = engine_->addSystem(std::make_unique<ScriptPlayer>(std::move(*script_), *engine_, *input_));
    if (options_.autoplay) engine_->addSystem(std::make_unique<Autoplay>(*engine_, *input_));
    addRuntimeSystems(*engine_, contentDir_, navCacheDir());
    if (trace_) engine_->addSink(trace_.get());
    if (!options_.headless || !trace_) {
        logEcho_ = std::make_unique<LogEcho>(err_);
        engine_->addSink(logEcho_.get());
    }
    content_->install(*engine_);
}

// 6. The saved settings: every change and save is reported to the trace, which never claims a value
// is on disk before it is: a write that waits for the file is "pending" and reported again once written.
void Runner::openPrefs() {
    PrefsStore::Callbacks callbacks;
    callbacks.changed = [this](const std::string& key, const PrefValue& value) {
        if (!engine_) return;
        if (prefs_->onDisk(key))
            engine_->emit("prefs", {{"key", key}, {"value", toValue(value)}});
        else
            engine_->emit("prefs", {{"key", key}, {"value", toValue(value)}, {"pending", true}});
    };
    callbacks.written = [this](const std::string& key, const PrefValue& value) {
        if (engine_) engine_->emit("prefs", {{"key", key}, {"value", toValue(value)}});
    };
    callbacks.saved = [this] {
        if (!engine_) return;
        if (prefs_->persistent() && prefs_->pendingWrites() == 0)
            engine_->emit("prefs", {{"save", true}});
        else
            engine_->emit("prefs", {{"save", true}, {"pending", true}});
    };
    callbacks.log = [this](const std::string& text) {
        if (engine_)
            engine_->emit("log", {{"text", text}});
        else
            std::fprintf(err_, "%s\n", text.c_str());
    };
    prefs_ = PrefsStore::open(options_.prefs, std::move(callbacks));
    PlayerPrefs::bind(prefs_.get());
}

// 7. The chosen level, then the first scene.
int Runner::loadFirstScene() {
    if (levelNo_) levelNo_->set(Value(static_cast<int64_t>(options_.level)));
    if (trace_) trace_->setClock(0, 0);
    // The menu starts the ad service; a run that begins past the start-up and menu scenes (straight
    // into a hunt, say) starts it here instead.
    if (startScene_ > 1 && !options_.classic) Advertisement::initializeFromSettings();
    std::string error;
    if (!engine_->loadSceneNow(startScene_, error)) return fail(kExitFailure, "scene " + std::to_string(startScene_) + ": " + error);
    return kExitOk;
}

bool Runner::limitReached(double now) const {
    if (options_.frames && frame_ >= *options_.frames) return true;
    if (options_.seconds && now + kTimeEpsilon >= *options_.seconds) return true;
    return false;
}

bool Runner::step() {
    if (over_ || !engine_) return false;
    double now = 0, delta = 0;
    std::chrono::steady_clock::time_point begin;
    if (options_.headless) {
        now = static_cast<double>(frame_) / options_.fps;
        delta = 1.0 / options_.fps;
        if (limitReached(now)) return stop();
    } else {
        begin = std::chrono::steady_clock::now();
        if (frame_ == 0) start_ = begin;  // the run's clock starts with its first frame
        now = std::chrono::duration<double>(begin - start_).count();
        delta = frame_ == 0 ? kWindowFrameTime.count() : std::chrono::duration<double>(begin - last_).count();
        last_ = begin;
        if (limitReached(now)) return stop();
        if (!window_->pump(*input_)) return stop();
        const vec2 size = window_->size();
        ui_->setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (GuiSystem* gui = GuiSystem::of(*engine_)) gui->setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }

    if (trace_) trace_->setClock(frame_, now);
    const int dumps = player_ ? player_->beforeFrame(now) : 0;
    engine_->frame(delta);
    prefs_->retryPending();  // a write kept waiting by another program's lock goes through once it is let go
    if (window_) {
        window_->draw(*engine_, withAdCard(ui_->drawList(*engine_)));
        // The mouse looks while a player can look around; menus, panels and dialogs get the cursor back.
        window_->setMouseCaptured(input_->lookWanted());
    }
    if (trace_)
        for (int i = 0; i < dumps; ++i) trace_->writeState(*engine_, prefs_.get());
    // A live game's trace is written as each frame ends, so it can be followed while it is played.
    if (trace_ && window_) trace_->flush();
    lastTime_ = now;
    ++frame_;
    if (engine_->quitRequested()) return stop();

    // A display without vsync would spin: keep to about 60 frames a second.
    if (!options_.headless)
        std::this_thread::sleep_until(begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kWindowFrameTime));
    return true;
}

bool Runner::stop() {
    over_ = true;
    return false;
}

std::vector<UiDrawItem> Runner::withAdCard(std::vector<UiDrawItem> items) const {
    if (const AdService* ads = AdService::of(*engine_)) addAdCard(*ads, ui_->screenSize(), items);
    return items;
}

bool Runner::shootHeadless(std::string& error) {
    // Headless runs draw nothing: open an off-screen window for the one frame that is shot.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Window> shot = Window::open(options_.width, options_.height, "Hunt", error);
    if (!shot) return false;
    shot->setContentDir(options_.content.empty() ? defaultContentDir() : options_.content);
    ui_->setScreenSize(options_.width, options_.height);
    if (GuiSystem* gui = GuiSystem::of(*engine_)) gui->setScreenSize(options_.width, options_.height);
    shot->draw(*engine_, withAdCard(ui_->drawList(*engine_)));
    if (shot->saveScreenshot(options_.screenshot)) return true;
    error = shot->error();
    return false;
}

int Runner::finish() {
    if (!engine_) return kExitFailure;
    int status = kExitOk;
    if (trace_) {
        trace_->setClock(frame_ > 0 ? frame_ - 1 : 0, lastTime_);
        trace_->writeState(*engine_, prefs_.get());
    }
    if (!options_.screenshot.empty()) {
        std::string error;
        bool ok = false;
        if (window_) {
            ok = window_->saveScreenshot(options_.screenshot);
            if (!ok) error = window_->error();
        } else {
            ok = shootHeadless(error);
        }
        if (!ok) status = fail(kExitFailure, "--screenshot " + options_.screenshot + ": " + error);
    }
    if (trace_) engine_->removeSink(trace_.get());
    engine_.reset();
    PlayerPrefs::bind(nullptr);
    prefs_.reset();
    if (trace_ && !trace_->flush()) status = fail(kExitFailure, "writing the trace " + options_.trace + " failed");
    trace_.reset();
    window_.reset();
    return status;
}

}  // namespace hunt
