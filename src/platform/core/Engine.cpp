/*
 * Runs the game frame by frame over lists of raw Behaviour pointers, which componentAttached fills
 * and the phases walk. Callbacks may add or remove objects during a walk, so phases go by index up
 * to the length found at their start, removed objects are skipped, and flush cleans up later:
 * lists first, then objects, then a requested scene load. One static pointer names the current
 * engine; frame and loadSceneNow set it while they run, so that static calls from game code reach
 * the engine that is calling them.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

namespace hunt {

namespace {
Engine* g_current = nullptr;
// Engines alive, oldest first: when the current one goes, the newest remaining one is current.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
constexpr double kTimeEpsilon = 1e-6;  // waits due within this are due (summed frame times drift)
}  // namespace

Engine::Engine(EngineConfig config) : config_(config), random_(config.seed), scene_(*this) {
    liveEngines().push_back(this);
    g_current = this;
}

Engine::~Engine() {
    // The scene goes before the systems, because unloadScene still calls sceneUnloading on each of
    // them.
    unloadScene();
    systems_.clear();
    auto& live = liveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (g_current == this) g_current = live.empty() ? nullptr : live.back();
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

// The engine borrows the sink: it must stay alive until removeSink.
void Engine::addSink(EventSink* sink) { sinks_.push_back(sink); }

void Engine::removeSink(EventSink* sink) { sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end()); }

void Engine::emit(std::string_view name, std::initializer_list<EventField> fields) {
    if (sinks_.empty()) return;
    // The view covers the caller's temporary list, so a sink must copy whatever it wants to keep
    // after event returns.
    std::span<const EventField> view(fields.begin(), fields.size());
    for (EventSink* s : sinks_) s->event(name, view);
}

// ---------------------------------------------------------------- the frame

void Engine::frame(double realDelta) {
    Engine* outer = g_current;
    g_current = this;

    double capped = std::max(realDelta, 0.0);
    if (config_.maxFrameTime > 0) capped = std::min(capped, config_.maxFrameTime);
    clock_.unscaledDeltaTime = static_cast<float>(capped);
    clock_.deltaTime = static_cast<float>(capped * clock_.timeScale);
    // The first frame leaves both clocks at their starting values. Later, with a maxFrameTime of
    // 0.1 and a timeScale of 1, a frame of 0.5 s moves time by 0.1 but realtime by the full 0.5.
    if (clock_.frameCount > 0) {
        clock_.time += clock_.deltaTime;
        clock_.realtime += std::max(realDelta, 0.0);
    }

    // 1. Input: previous and current states swap; this frame's events apply.
    for (auto& s : systems_) s->input();

    // 2. Start: behaviours on active objects that have not started, before their first step.
    runStarts();

    // 3. Fixed steps: fixedUpdate, then one physics step, per 0.02 s of accumulated game time.
    runFixedSteps();

    // 4. Update, in creation order, over a snapshot of the list.
    runPhase(update_, [](Behaviour* b) { b->update(); });

    // 5. Routines whose wait is over resume.
    runRoutines();

    // 6. Engine steps: navigation agents move, animations advance.
    for (auto& s : systems_) s->engineStep(clock_.deltaTime);

    // 7. End of frame.
    runPhase(lateUpdate_, [](Behaviour* b) { b->lateUpdate(); });

    // 8. Flush: due delayed removals, freeing removed objects, a requested scene load.
    flush();

    // 9. GUI passes, then drawing.
    for (auto& s : systems_) s->gui();
    for (auto& s : systems_) s->render();

    ++clock_.frameCount;
    g_current = outer;
}

void Engine::runStarts() {
    const size_t n = pendingStart_.size();
    std::vector<Behaviour*> waiting;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b) continue;
        GameObject* o = b->gameObject();
        // Not kept in waiting either, so a behaviour removed before its start never starts.
        if (o->removed()) continue;
        if (!b->enabled || !o->activeInHierarchy()) {
            waiting.push_back(b);
            continue;
        }
        // Set before the call, so started() is already true inside start().
        b->started_ = true;
        pendingStart_[i] = nullptr;
        b->start();
    }
    // Behaviours added while starting wait for the next frame.
    for (size_t i = n; i < pendingStart_.size(); ++i)
        if (pendingStart_[i]) waiting.push_back(pendingStart_[i]);
    pendingStart_.swap(waiting);
}

void Engine::runFixedSteps() {
    const float step = clock_.fixedDeltaTime;
    clock_.fixedAccumulator += clock_.deltaTime;
    int steps = 0;
    // A frame of 0.05 s with an empty accumulator and a step of 0.02 runs two steps and carries
    // 0.01 over. A maxFixedSteps of 0 or less means no limit.
    while (clock_.fixedAccumulator + kTimeEpsilon >= step && (config_.maxFixedSteps <= 0 || steps < config_.maxFixedSteps)) {
        clock_.inFixedStep = true;
        runPhase(fixedUpdate_, [](Behaviour* b) { b->fixedUpdate(); });
        for (auto& s : systems_) s->fixedStep(step);
        clock_.inFixedStep = false;
        clock_.fixedAccumulator -= step;
        ++steps;
    }
    // At the limit, whole steps still owed are dropped and only the fraction stays: 0.05 left over
    // with a step of 0.02 becomes 0.01. This keeps a slow frame from burdening the following ones.
    if (config_.maxFixedSteps > 0 && steps == config_.maxFixedSteps) clock_.fixedAccumulator = std::fmod(clock_.fixedAccumulator, step);
    // The tolerance lets a step run slightly early, which can leave a tiny negative rest.
    if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
}

template <class Fn>
void Engine::runPhase(std::vector<Behaviour*>& list, Fn call) {
    // Indexes survive a callback that adds behaviours and makes the vector reallocate. Those
    // additions lie beyond n and wait for a later phase.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // A behaviour created in update has not started yet, so it gets no lateUpdate in the same
        // frame.
        if (!b->started_ || !b->enabled) continue;
        const GameObject* o = b->gameObject();
        if (o->removed() || !o->activeInHierarchy()) continue;
        call(b);
    }
}

void Engine::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // The handle is copied because resume may start other routines and so move the entries of
        // routines_.
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        const GameObject* o = routines_[i].object.get();
        if (!o || routines_[i].stopped) {
            h.destroy();
            routines_[i].handle = {};
            continue;
        }
        const auto& p = h.promise();
        // Both conditions must hold: the wake frame reached and the wake time reached.
        if (clock_.frameCount < p.wakeFrame || clock_.time + kTimeEpsilon < p.wakeTime) continue;
        h.resume();
        // Checked again because the routine may have removed or switched off its own object while
        // it ran.
        if (h.done() || routines_[i].stopped || !routines_[i].object.alive()) {
            h.destroy();
            routines_[i].handle = {};
        }
    }
    // Entries are erased only after the loop, so the index stays valid throughout.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
}

void Engine::startRoutine(Behaviour& owner, Routine routine) {
    // From here on the handle must be either destroyed or stored in routines_.
    Routine::Handle h = routine.release();
    if (!h) return;
    GameObject* o = owner.gameObject();
    if (!o || o->removed() || !o->activeInHierarchy()) {
        h.destroy();
        return;
    }
    // Runs at once up to its first wait, like a call.
    h.resume();
    // The routine was not in routines_ during its first stretch, so objectDeactivated could not
    // mark it; this test catches an object that it switched off or removed.
    if (h.done() || !o->activeInHierarchy() || o->removed()) {
        h.destroy();
        return;
    }
    routines_.push_back({&owner, o->ref(), h});
}

void Engine::objectDeactivated(GameObject& o) {
    // Routines of a switched-off object stop for good; they are destroyed when next visited
    // (never while one of them is running).
    const ObjectRef ref = o.ref();
    for (auto& r : routines_)
        if (r.object == ref) r.stopped = true;
}

void Engine::removeLater(GameObject* object, float delaySeconds) {
    const ObjectRef ref = object->ref();
    for (const auto& d : delayed_)
        if (d.object == ref) return;  // the first request decides
    // Due in game time, so slowing timeScale also stretches the delay. A delay of 0 comes due at
    // the next flush.
    delayed_.push_back({ref, clock_.time + delaySeconds});
}

void Engine::componentAttached(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    const uint8_t mask = c.type() ? c.type()->callbacks : 0;
    // Every behaviour is queued, even one with no start of its own, because runPhase passes over
    // those not marked as started.
    pendingStart_.push_back(b);
    if (mask & kUpdate) update_.push_back(b);
    if (mask & kLateUpdate) lateUpdate_.push_back(b);
    if (mask & kFixedUpdate) fixedUpdate_.push_back(b);
    if (mask & kOnGUI) gui_.push_back(b);
}

void Engine::objectRemoved(GameObject& o) {
    for (auto& c : o.components()) c->onDestroy();
    // The lists are only marked here, since a phase may be walking one of them; runPhase skips
    // removed objects until flush compacts.
    listsDirty_ = true;
}

void Engine::compactLists() {
    auto gone = [](Behaviour* b) { return !b || b->gameObject()->removed(); };
    for (auto* list : {&pendingStart_, &update_, &lateUpdate_, &fixedUpdate_, &gui_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    for (auto& r : routines_) {
        if (r.handle && !r.object.alive()) {
            r.handle.destroy();
            r.handle = {};
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
    listsDirty_ = false;
}

void Engine::flush() {
    if (!delayed_.empty()) {
        std::vector<DelayedRemoval> keep;
        std::vector<GameObject*> due;
        for (const auto& d : delayed_) {
            GameObject* o = d.object.get();
            if (!o) continue;
            if (clock_.time + kTimeEpsilon >= d.due)
                due.push_back(o);
            else
                keep.push_back(d);
        }
        delayed_.swap(keep);
        // Removal waits until delayed_ has been swapped, so a removeLater call made during it
        // lands in the new list and is not lost.
        for (GameObject* o : due) scene_.remove(o);
    }
    // Must come before freeRemoved: compactLists follows each behaviour to its object to see
    // whether it was removed.
    if (listsDirty_) compactLists();
    scene_.freeRemoved();

    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        // Reset before loading, so that a scene requested during the load is kept for the next
        // flush.
        pendingScene_ = -1;
        std::string error;
        if (!loadSceneNow(index, error)) emit("log", {{"text", error}});
    }
}

// ---------------------------------------------------------------- scenes

void Engine::unloadScene() {
    // The systems hear of the unloading first, while the scene's objects still exist. Routines are
    // destroyed before the objects too, because their local variables may refer to them.
    for (auto& s : systems_) s->sceneUnloading();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    delayed_.clear();
    scene_.clear();
    pendingStart_.clear();
    update_.clear();
    lateUpdate_.clear();
    fixedUpdate_.clear();
    gui_.clear();
    listsDirty_ = false;
}

bool Engine::loadSceneNow(int index, std::string& error) {
    Engine* outer = g_current;
    g_current = this;
    const SceneEntry* entry = sceneList_.byIndex(index);
    bool ok = false;
    if (!entry) {
        error = "scene index " + std::to_string(index) + " is not in the scene list";
    } else if (!source_) {
        error = "no scene source to build scene " + std::to_string(index);
    } else {
        // The old scene goes only once the entry and source are known, so a wrong index leaves it
        // running. If buildScene fails, it is already gone.
        unloadScene();
        scene_.index = entry->index;
        scene_.name = entry->name;
        emit("scene", {{"index", static_cast<int64_t>(entry->index)}, {"name", entry->name}});
        ok = source_->buildScene(*this, *entry, error);
        for (auto& s : systems_) s->sceneLoaded();
    }
    g_current = outer;
    return ok;
}

// Only noted, because unloading at once would destroy the objects and routines that may be making
// this call. The last request before the flush wins.
void Engine::requestScene(int index) { pendingScene_ = index; }

void Engine::requestQuit() {
    // Repeated requests emit the event just once.
    if (!quit_) emit("quit");
    quit_ = true;
}

}  // namespace hunt
