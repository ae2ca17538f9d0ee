#pragma once
// Layering: NavWorld lies above the baker (internal/NavBaker.h), which never includes NavWorld.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavCrowdSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavUpdateStats.h"

namespace hunt {

// A scene's navigation: the baked navmesh and the crowd of agents walking on it.
//
// Agents are named by ids that are never confused with a later agent: a removed agent's id stays
// invalid even when its slot is reused. Calls with an invalid id do nothing and read as zero.
// Each frame the owner sets speeds and destinations (cheap when unchanged), then calls update once.
class NavWorld {
public:
    static constexpr int kNoAgent = -1;  // what addAgent returns when it cannot place an agent

    explicit NavWorld(const NavCrowdSettings& crowd = {});
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Bakes the navmesh; removes every agent. On failure keeps the previous navmesh and says why in *error.
    bool build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string* error = nullptr);
    // A hash of everything the bake depends on: equal inputs give equal hashes on every run.
    static std::uint64_t contentHash(const NavGeometry& geometry, const NavBuildSettings& settings);
    // contentHash of the inputs of the navmesh held now; 0 when there is none.
    std::uint64_t hash() const;
    // Writes the navmesh to a file that loadCache reads back.
    bool saveCache(const std::string& path, std::string* error = nullptr) const;
    // Reads a navmesh written by saveCache; fails (keeping the current one) when the file is missing,
    // damaged or was baked from inputs whose hash is not expectedHash. Removes every agent on success.
    bool loadCache(const std::string& path, std::uint64_t expectedHash, std::string* error = nullptr);
    // Loads the cache at path when it matches the inputs and passes every check, otherwise bakes and
    // rewrites it. *fromCache tells which happened; *discarded says why a file at path was not used
    // ("" when it was used or there was none). A cache that cannot be written is not an error.
    bool buildCached(const NavGeometry& geometry, const NavBuildSettings& settings, const std::string& path,
                     std::string* error = nullptr, bool* fromCache = nullptr, std::string* discarded = nullptr);
    // True once a navmesh has been built or loaded.
    bool ready() const;
    // Navmesh tiles and polygons held, for statistics.
    int tileCount() const;
    int polygonCount() const;

    // Places a new agent on the ground nearest pos; kNoAgent when the crowd is full or no ground is near.
    int addAgent(glm::vec3 pos, const NavAgentParams& params = {});
    void removeAgent(int id);
    // True while id names a live agent.
    bool valid(int id) const;
    // Live agents.
    std::size_t agentCount() const;
    // Most agents alive at once (NavCrowdSettings::maxAgents).
    int capacity() const;

    // Changes the agent's parameters; its speed becomes params.maxSpeed.
    void setParams(int id, const NavAgentParams& params);
    // Top speed the agent travels at from now, units/s (>= 0); 0 makes it stand.
    void setSpeed(int id, float speed);
    float speed(int id) const;
    // Sends the agent towards the ground point nearest dest. Returns false, keeping the previous target,
    // when no ground is within NavCrowdSettings::searchExtents. When the point cannot be reached the agent
    // walks to the reachable place nearest it. Repeating the current destination costs nothing.
    bool setDestination(int id, glm::vec3 dest);
    // Forgets the destination; the agent slows down and stands.
    void clearDestination(int id);
    // The snapped point the agent is heading for (or stands at); its position when it has no target.
    glm::vec3 destination(int id) const;
    // True while the agent has a destination it has not yet reached (or reached the nearest place to).
    bool hasDestination(int id) const;
    // Moves the agent at once to the ground nearest pos, keeping its destination. False when no ground is near.
    bool warp(int id, glm::vec3 pos);

    // Where the agent stands, on the navmesh surface (up to one cell height above the baked ground).
    // Far agents are stepped every few frames; in between, this runs on along their velocity.
    glm::vec3 position(int id) const;
    // Current velocity, units/s.
    glm::vec3 velocity(int id) const;
    // Horizontal unit vector the agent faces; turns towards the velocity at NavAgentParams::turnSpeed.
    glm::vec3 heading(int id) const;
    // The same heading as an angle about +Y from +Z towards +X, degrees (-180..180).
    float yawDegrees(int id) const;
    // Faces the agent that way at once (its owner turned it); it turns from there when it moves.
    void setYawDegrees(int id, float degrees);

    // The navmesh point nearest p within NavCrowdSettings::searchExtents; p itself when there is none.
    glm::vec3 nearestPoint(glm::vec3 p) const;
    // Like nearestPoint, but says whether ground was found.
    bool findNearestPoint(glm::vec3 p, glm::vec3* out) const;
    // True when a walkable path joins a and b (each snapped to the nearest ground first).
    bool reachable(glm::vec3 a, glm::vec3 b) const;

    // Moves every agent by dt seconds (game time, <= 0 does nothing). focus is the player's position:
    // agents near it steer carefully every frame, far ones more cheaply and less often (NavCrowdSettings::lod).
    void update(float dt, glm::vec3 focus);
    // The same with no player to favour: every agent is treated as near.
    void update(float dt);
    // What the last update did.
    const NavUpdateStats& lastUpdate() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hunt
