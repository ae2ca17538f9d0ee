#pragma once

namespace hunt {

// What an agent is like. Every field may be changed later through NavWorld::setParams.
struct NavAgentParams {
    float radius = 0.5f;            // body radius used for avoiding other agents, world units (> 0)
    float height = 2.0f;            // body height, world units (> 0)
    float acceleration = 12.0f;     // fastest change of velocity, units/s^2 (> 0)
    float turnSpeed = 360.0f;       // how fast the heading turns towards the velocity, degrees/s (> 0)
    float stoppingDistance = 0.0f;  // the agent stops this close to its destination, world units (>= 0)
    float maxSpeed = 3.5f;          // top speed it travels at until setSpeed changes it, units/s (>= 0)
};

}  // namespace hunt
