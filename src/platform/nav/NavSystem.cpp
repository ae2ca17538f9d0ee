#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

namespace hunt {
namespace {

constexpr float kMovedByCode = 1e-3f;     // world units an object may drift from what was written
constexpr float kTurnedByCode = 1e-4f;    // quaternion difference that counts as a turn by code
constexpr float kMovingSpeed = 0.05f;     // units/s above which the agent turns its object
constexpr float kPi = 3.14159265358979f;

bool sameParams(const NavAgentParams& a, const NavAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.acceleration == b.acceleration &&
           a.turnSpeed == b.turnSpeed && a.stoppingDistance == b.stoppingDistance;
}

// The heading of an object: its forward about +Y, from +Z towards +X, degrees.
float yawOf(const Transform& t) {
    const vec3 f = t.forward();
    return std::atan2(f.x, f.z) * (180.0f / kPi);
}

bool sameRotation(quat a, quat b) { return std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) < kTurnedByCode; }

}  // namespace

NavSystem::NavSystem(const NavCrowdSettings& crowd) : crowd_(crowd), world_(std::make_unique<NavWorld>(crowd)) {}

NavSystem::~NavSystem() = default;

NavSystem* NavSystem::of(Engine& engine) { return engine.system<NavSystem>(); }

NavCrowdSettings NavSystem::defaultCrowd() {
    NavCrowdSettings s;
    s.maxAgents = 1100;
    return s;
}

bool NavSystem::bake(const NavGeometry& geometry, const NavBuildSettings& settings, const std::string& cachePath,
                     std::string* error) {
    for (NavMeshAgent* a : agents_) a->resume_ = a->resume_ || world_->hasDestination(a->id_);
    std::string discarded;
    const bool ok = cachePath.empty() ? world_->build(geometry, settings, error)
                                      : world_->buildCached(geometry, settings, cachePath, error, nullptr, &discarded);
    if (!discarded.empty()) Log::write(discarded + "; discarded it and baked the navmesh again");
    // A new navmesh ends every agent of the old one; they are placed again at the next step and
    // those travelling go on.
    if (ok)
        for (NavMeshAgent* a : agents_) a->id_ = NavWorld::kNoAgent;
    return ok;
}

void NavSystem::setFocus(vec3 point) {
    focus_ = point;
    hasFocusPoint_ = true;
}

void NavSystem::setFocusObject(const GameObject* object) { focusObject_ = ObjectRef(object); }

void NavSystem::add(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavSystem::remove(NavMeshAgent& agent) {
    world_->removeAgent(agent.id_);
    agent.id_ = NavWorld::kNoAgent;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavSystem::sync(NavMeshAgent& a) {
    GameObject* o = a.gameObject();
    const bool wanted = world_->ready() && a.enabled && !o->removed() && o->activeInHierarchy();
    if (!wanted) {
        a.resume_ = a.resume_ || world_->hasDestination(a.id_);
        world_->removeAgent(a.id_);
        a.id_ = NavWorld::kNoAgent;
        return;
    }
    Transform& t = o->transform();
    const vec3 here = t.position();
    if (!world_->valid(a.id_)) {
        a.applied_ = a.params();
        a.id_ = world_->addAgent(here, a.applied_);
        if (a.id_ < 0) {
            if (!a.placeLogged_) {
                char where[96];
                std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", here.x, here.y, here.z);
                const bool full = world_->agentCount() >= static_cast<std::size_t>(world_->capacity());
                Log::write("NavMeshAgent on '" + o->name() + "': " +
                           (full ? std::string("the crowd is full") : std::string("no navmesh ground near ") + where));
                a.placeLogged_ = true;
            }
            return;
        }
        a.placeLogged_ = false;
        a.warpWanted_ = false;
        a.written_ = here;
        world_->setYawDegrees(a.id_, yawOf(t));
        a.writtenRotation_ = t.rotation();
        // A destination given before the agent stood on a navmesh still counts, and so does one
        // it was walking to when it left.
        if (a.destination != a.sentDestination_ || a.resume_) a.destinationWanted_ = true;
        a.resume_ = false;
    } else {
        if (a.warpWanted_ || glm::length(here - a.written_) > kMovedByCode) {
            world_->warp(a.id_, a.warpWanted_ ? a.warpTarget_ : here);
            a.warpWanted_ = false;
        }
        if (!sameRotation(t.rotation(), a.writtenRotation_)) {
            world_->setYawDegrees(a.id_, yawOf(t));
            a.writtenRotation_ = t.rotation();
        }
    }
    const NavAgentParams p = a.params();
    if (!sameParams(p, a.applied_)) world_->setParams(a.id_, p);
    else if (p.maxSpeed != a.applied_.maxSpeed) world_->setSpeed(a.id_, p.maxSpeed);
    a.applied_ = p;
    if (a.resetWanted_) {
        world_->clearDestination(a.id_);
        a.resetWanted_ = a.resume_ = false;
    } else if (a.destinationWanted_ || a.destination != a.sentDestination_) {
        world_->setDestination(a.id_, a.destination);
        a.sentDestination_ = a.destination;
        a.destinationWanted_ = false;
    }
}

void NavSystem::engineStep(float dt) {
    // No game code runs during the step, so the list cannot change under these loops.
    for (NavMeshAgent* a : agents_) sync(*a);
    if (const GameObject* f = focusObject_.get())
        world_->update(dt, f->transform().position());
    else if (hasFocusPoint_)
        world_->update(dt, focus_);
    else
        world_->update(dt);
    for (NavMeshAgent* a : agents_) {
        if (a->id_ < 0) continue;
        Transform& t = a->transform();
        a->written_ = world_->position(a->id_);
        t.setPosition(a->written_);
        // A standing agent leaves its object's facing to code.
        if (a->updateRotation && glm::length(world_->velocity(a->id_)) > kMovingSpeed) {
            t.setRotation(glm::angleAxis(glm::radians(world_->yawDegrees(a->id_)), vec3(0, 1, 0)));
            a->writtenRotation_ = t.rotation();
        }
    }
}

void NavSystem::sceneUnloading() {
    for (NavMeshAgent* a : agents_) a->id_ = NavWorld::kNoAgent;
    agents_.clear();
    world_ = std::make_unique<NavWorld>(crowd_);
}

}  // namespace hunt
