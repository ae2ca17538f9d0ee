#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"
#include "platform/nav/NavAgentParams.h"

namespace hunt {

template <class T>
class Reflect;

// Walks its object over the scene's navmesh: towards `destination` at up to `speed`, around
// obstacles and other agents, turning the object to face where it goes. The NavSystem moves it
// once a frame (engine-step phase); fields changed by code take effect at the next step.
//
// A destination off the navmesh is snapped to the nearest ground; one that cannot be reached
// leads the agent to the reachable place nearest it. Moving the object in code puts the agent
// there. A disabled agent, or one on an inactive object, leaves the crowd and stands. While it
// stands, code may turn the object (to face the player, say); it sets off from that heading.
class NavMeshAgent : public Behaviour {
public:
    static void reflect(Reflect<NavMeshAgent>& r);

    float speed = 3.5f;             // top speed, units/s; 0 stands
    float angularSpeed = 120.0f;    // how fast the object turns to face its way, degrees/s
    float acceleration = 8.0f;      // units/s^2
    float stoppingDistance = 0.0f;  // stops this close to the destination, units
    float radius = 0.5f;            // kept apart from other agents by this, units
    float height = 2.0f;            // units
    // World point it walks to, once set. Only a change of the field is passed on, so content's value
    // (the origin by default) and a write of the value already there ask for nothing: code that must
    // be heard whatever the value, such as a request made every frame, calls setDestination.
    vec3 destination = vec3(0);
    bool updateRotation = true;     // turn the object to face its heading
    // `enabled` (Behaviour's) is reflected too.

    // Sends the agent to a world point (the same as setting `destination`, but repeats count too).
    void setDestination(vec3 point);
    // Forgets the destination: the agent slows down and stands.
    void resetPath();
    // Puts the agent at once on the ground nearest a world point, keeping its destination.
    void warp(vec3 point);

    // True while it walks to a destination it has not reached (or reached the nearest place to).
    bool hasDestination() const;
    // Whether it stands on a navmesh now (false before one is baked or when disabled).
    bool isOnNavMesh() const { return id_ >= 0; }
    // Its velocity, units/s (zero off the navmesh).
    vec3 velocity() const;

    void awake() override;
    void onDestroy() override;

private:
    friend class NavSystem;
    NavAgentParams params() const;

    int id_ = -1;                      // in the NavSystem's world; -1 off the navmesh
    vec3 sentDestination_ = vec3(0);   // destination as last passed on
    bool destinationWanted_ = false;   // setDestination was called since then
    bool resetWanted_ = false;         // resetPath was called since then
    bool resume_ = false;              // left the crowd while travelling: send it on again when placed
    bool warpWanted_ = false;
    vec3 warpTarget_ = vec3(0);
    vec3 written_ = vec3(0);           // position last written to the object
    quat writtenRotation_ = quat(1, 0, 0, 0);  // rotation last written (or found) on the object
    NavAgentParams applied_;           // parameters as last passed on
    bool placeLogged_ = false;         // "no ground near" was logged for this agent
};

}  // namespace hunt
