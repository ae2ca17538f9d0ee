#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavCrowdSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavWorld.h"

namespace hunt {

class Engine;
class GameObject;
class NavMeshAgent;

// The scene's navigation: one NavWorld, and the NavMeshAgent components walking on it.
//
// Each frame in the engine-step phase (after behaviours and routines, before animations) it
//   1. brings the crowd up to date with the components: an enabled agent on an active object
//      joins (once there is a navmesh), a disabled or inactive one leaves, an object moved by
//      code is warped there, one turned by code faces that way, and changed fields (speed,
//      destination, sizes…) are passed on;
//   2. moves the crowd by the frame's scaled time, favouring agents near the focus;
//   3. writes each agent's position to its object, and while it moves, its heading as a turn about +Y.
//
// The navmesh comes from bake() (NavSceneBaker bakes each scene's as it loads); a scene load drops
// it with the scene. Add the system before the first scene loads.
class NavSystem : public EngineSystem {
public:
    // Capacity and tuning of the crowd; the default holds 1,100 agents.
    explicit NavSystem(const NavCrowdSettings& crowd = defaultCrowd());
    ~NavSystem() override;

    static NavSystem* of(Engine& engine);
    static NavCrowdSettings defaultCrowd();

    // Bakes the navmesh, or loads it from cachePath when that holds the same content ("" for no
    // cache); a file there that cannot be used is discarded with one log line. On failure keeps what
    // it had and says why in *error. Agents waiting for a navmesh
    // join at the next step; agents already walking are placed again on the new one.
    bool bake(const NavGeometry& geometry, const NavBuildSettings& settings = {}, const std::string& cachePath = "",
              std::string* error = nullptr);
    NavWorld& world() { return *world_; }

    // Where the player is, for avoidance quality by distance. An object followed wins over a point;
    // with neither, every agent is treated as near.
    void setFocus(vec3 point);
    void setFocusObject(const GameObject* object);
    const GameObject* focusObject() const { return focusObject_.get(); }

    // Components join when they wake and leave when removed (NavMeshAgent calls these).
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

    void engineStep(float dt) override;
    void sceneUnloading() override;

private:
    void sync(NavMeshAgent& a);

    NavCrowdSettings crowd_;
    std::unique_ptr<NavWorld> world_;
    std::vector<NavMeshAgent*> agents_;  // in the order they woke
    ObjectRef focusObject_;
    vec3 focus_ = vec3(0);
    bool hasFocusPoint_ = false;
};

}  // namespace hunt
