#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

namespace hunt {
namespace {

constexpr float kMovedByCode = 1e-3f;  // world units an object may drift from what was written

bool sameParams(const NavAgentParams& a, const NavAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.acceleration == b.acceleration &&
           a.turnSpeed == b.turnSpeed && a.stoppingDistance == b.stoppingDistance;
}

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
    const bool ok = cachePath.empty() ? world_->build(geometry, settings, error)
                                      : world_->buildCached(geometry, settings, cachePath, error);
    // A new navmesh ends every agent of the old one; they are placed again at the next step.
    if (ok)
        for (NavMeshAgent* a : agents_) a->id_ = NavWorld::kNoAgent;
    return ok;
}

void NavSystem::setFocus(vec3 point) {
    focus_ = point;
    hasFocus_ = true;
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
        world_->removeAgent(a.id_);
        a.id_ = NavWorld::kNoAgent;
        return;
    }
    const vec3 here = o->transform().position();
    if (!world_->valid(a.id_)) {
        a.applied_ = a.params();
        a.id_ = world_->addAgent(here, a.applied_);
        if (a.id_ < 0) {
            if (!a.placeLogged_) {
                char where[96];
                std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", here.x, here.y, here.z);
                Log::write("NavMeshAgent on '" + o->name() + "': no navmesh ground near " + where +
                           (world_->agentCount() >= static_cast<std::size_t>(world_->capacity()) ? " (the crowd is full)" : ""));
                a.placeLogged_ = true;
            }
            return;
        }
        a.placeLogged_ = false;
        a.warpWanted_ = false;
        a.written_ = here;
        // A destination given before the agent stood on a navmesh still counts.
        if (a.destination != a.sentDestination_) a.destinationWanted_ = true;
    } else if (a.warpWanted_ || glm::length(here - a.written_) > kMovedByCode) {
        world_->warp(a.id_, a.warpWanted_ ? a.warpTarget_ : here);
        a.warpWanted_ = false;
    }
    const NavAgentParams p = a.params();
    if (!sameParams(p, a.applied_)) world_->setParams(a.id_, p);
    else if (p.maxSpeed != a.applied_.maxSpeed) world_->setSpeed(a.id_, p.maxSpeed);
    a.applied_ = p;
    if (a.resetWanted_) {
        world_->clearDestination(a.id_);
        a.resetWanted_ = false;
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
    else if (hasFocus_)
        world_->update(dt, focus_);
    else
        world_->update(dt);
    for (NavMeshAgent* a : agents_) {
        if (a->id_ < 0) continue;
        Transform& t = a->transform();
        a->written_ = world_->position(a->id_);
        t.setPosition(a->written_);
        if (a->updateRotation)
            t.setRotation(glm::angleAxis(glm::radians(world_->yawDegrees(a->id_)), vec3(0, 1, 0)));
    }
}

void NavSystem::sceneUnloading() {
    for (NavMeshAgent* a : agents_) a->id_ = NavWorld::kNoAgent;
    agents_.clear();
    world_ = std::make_unique<NavWorld>(crowd_);
}

}  // namespace hunt
