#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/EventSink.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace hunt {

class Behaviour;

// How an engine runs; members name only what differs from the defaults.
struct EngineConfig {
    bool headless = true;
    uint64_t seed = 1;
    int screenWidth = 1280;   // pixels
    int screenHeight = 800;   // pixels
    // A frame longer than this (a stall: a window dragged, a slow load) advances the clock by this
    // much only, so the game does not leap; 0: no cap, every frame keeps its whole length.
    double maxFrameTime = 1.0 / 3;  // seconds
    int maxFixedSteps = 5;    // per frame; extra accumulated time is dropped; 0: no limit
};

// The frame clock's state (see Time for the game's view of it).
struct Clock {
    double time = 0;             // game seconds
    double realtime = 0;         // real seconds
    float deltaTime = 0;         // game seconds of this frame
    float unscaledDeltaTime = 0; // real seconds of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
    int64_t frameCount = 0;
};

// Owns the scene, the clock, the systems and the order of one frame. One is current at a time;
// the game's static helpers (Time, Random, GameObject::find…) act on it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }
    Scene& scene() { return scene_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    SceneList& sceneList() { return sceneList_; }
    void setSceneSource(SceneSource* source) { source_ = source; }
    SceneSource* sceneSource() const { return source_; }

    // Runtime services, driven in the order added.
    template <class S>
    S* addSystem(std::unique_ptr<S> system);
    template <class S>
    S* system() const;

    void addSink(EventSink* sink);
    void removeSink(EventSink* sink);
    // Reports an event to every sink.
    void emit(std::string_view name, std::initializer_list<EventField> fields = {});

    // Builds the scene at a list index at once (the first scene of a run). False with a message on failure.
    bool loadSceneNow(int index, std::string& error);
    // Asks for a scene load at this frame's flush (the last request wins).
    void requestScene(int index);
    int pendingScene() const { return pendingScene_; }

    // Runs one frame; realDelta is the real time since the last frame (s).
    void frame(double realDelta);

    void requestQuit();
    bool quitRequested() const { return quit_; }

    // Routines (see Behaviour::startCoroutine).
    void startRoutine(Behaviour& owner, Routine routine);
    size_t routineCount() const { return routines_.size(); }

    // Delayed removal: the first request for an object decides its moment.
    void removeLater(GameObject* object, float delaySeconds);

    // Called by GameObject when components join or objects change state.
    void componentAttached(Component& c);
    void objectRemoved(GameObject& o);
    void objectDeactivated(GameObject& o);
    // Drops every list entry of removed objects now (before the scene frees them outside a flush).
    void forgetRemoved() { compactLists(); }

    // Immediate-mode GUI users in creation order (the GUI system sorts by depth).
    const std::vector<Behaviour*>& guiBehaviours() const { return gui_; }

private:
    void runStarts();
    void runFixedSteps();
    template <class Fn>
    void runPhase(std::vector<Behaviour*>& list, Fn call);
    void runRoutines();
    void flush();
    void compactLists();
    void unloadScene();

    struct RoutineEntry {
        Behaviour* owner;
        ObjectRef object;
        Routine::Handle handle;
        bool stopped = false;  // its object was switched off: destroyed when next visited
    };
    struct DelayedRemoval {
        ObjectRef object;
        double due;
    };

    EngineConfig config_;
    Clock clock_;
    Random random_;
    Scene scene_;
    SceneList sceneList_;
    SceneSource* source_ = nullptr;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    std::vector<EventSink*> sinks_;

    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> update_, lateUpdate_, fixedUpdate_, gui_;
    bool listsDirty_ = false;
    std::vector<RoutineEntry> routines_;
    std::vector<DelayedRemoval> delayed_;
    int pendingScene_ = -1;
    bool quit_ = false;
};

template <class S>
S* Engine::addSystem(std::unique_ptr<S> system) {
    S* raw = system.get();
    systemsByType_[std::type_index(typeid(S))] = raw;
    systems_.push_back(std::move(system));
    return raw;
}

template <class S>
S* Engine::system() const {
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
}

}  // namespace hunt
