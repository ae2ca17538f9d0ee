#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;
class Scene;

// A view into the scene from its object's pose, looking along the object's +Z with +Y up.
// Every enabled camera on an active object is drawn each frame, in order of depth (smaller first).
// `enabled` (Behaviour's) is reflected: a disabled camera draws nothing.
class Camera : public Behaviour {
public:
    static void reflect(Reflect<Camera>& r);

    float fieldOfView = 60;   // vertical, degrees (1 to 179)
    float depth = 0;          // draw order: larger draws later, over the smaller
    float nearClip = 0.3f;    // units, > 0
    float farClip = 1000;     // units, > nearClip
    Color clearColor{0.19f, 0.30f, 0.47f, 1};  // the sky where nothing is drawn
    bool clearDepthOnly = false;  // keeps what earlier cameras drew (a first-person gun view over the main view)
    Rect viewport{0, 0, 1, 1};    // part of the screen in 0..1 units, top-left origin (a minimap corner)
    std::vector<std::string> cullingMask;  // MeshRenderer layers drawn; empty draws every layer
    bool orthographic = false;    // parallel projection (a top-down minimap) instead of perspective
    float orthographicSize = 50;  // orthographic only: half the view's height, units

    // The enabled camera on the first active object tagged "MainCamera" in the current engine's
    // scene, or null.
    static Camera* main();
    // The same, in a given scene.
    static Camera* mainIn(const Scene& scene);

    // Whether this camera draws a mesh of that layer.
    bool draws(const std::string& layer) const;
    // Projection for a viewport of aspect width/height, OpenGL clip space.
    glm::mat4 projection(float aspect) const;
    // World-to-view matrix from the object's pose (unit scale assumed).
    glm::mat4 view() const;
};

}  // namespace hunt
