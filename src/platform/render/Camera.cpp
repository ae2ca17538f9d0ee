/*
 * Selects the main camera and turns a camera's fields and pose into matrices. view() takes world
 * points into camera space and projection() takes those on to clip space, so view applies first.
 * Nothing is cached: both read the current fields or transform at each call.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hunt {

void Camera::reflect(Reflect<Camera>& r) {
    // `enabled` is inherited, so its member pointer has the base's type; the cast makes it a
    // Camera member like the others.
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("enabled", static_cast<bool Camera::*>(&Camera::enabled))
        .field("depth", &Camera::depth)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("clearDepthOnly", &Camera::clearDepthOnly)
        .field("viewport", &Camera::viewport)
        .field("cullingMask", &Camera::cullingMask)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize);
}

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    return engine ? mainIn(engine->scene()) : nullptr;
}

Camera* Camera::mainIn(const Scene& scene) {
    std::vector<GameObject*> tagged;
    scene.findAllWithTag("MainCamera", tagged);
    // A tagged object that is inactive or has no enabled camera is passed over, and the search
    // goes on to the next.
    for (GameObject* o : tagged) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled) return cam;
    }
    return nullptr;
}

bool Camera::draws(const std::string& layer) const {
    return cullingMask.empty() || std::find(cullingMask.begin(), cullingMask.end(), layer) != cullingMask.end();
}

glm::mat4 Camera::projection(float aspect) const {
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    float n = std::max(nearClip, 0.001f);
    // Keeps far beyond near, as equal planes would divide by zero in the matrix.
    float f = std::max(farClip, n * 1.001f);
    aspect = std::max(aspect, 1e-4f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-3f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, n, f);
    }
    return glm::perspective(glm::radians(fov), aspect, n, f);
}

glm::mat4 Camera::view() const {
    const Transform& t = transform();
    vec3 eye = t.position();
    vec3 r = glm::normalize(t.right()), u = glm::normalize(t.up()), f = glm::normalize(t.forward());
    // The engine's +X is screen right and +Z forward; OpenGL's view looks down -Z.
    glm::mat4 m(1);
    // GLM indexes column first, so the axes fill the rows: the transpose, which inverts a
    // rotation. With the eye at (0, 0, -10) looking along +Z, the origin lands at view z -10, ten
    // units ahead.
    m[0][0] = r.x; m[1][0] = r.y; m[2][0] = r.z;
    m[0][1] = u.x; m[1][1] = u.y; m[2][1] = u.z;
    m[0][2] = -f.x; m[1][2] = -f.y; m[2][2] = -f.z;
    m[3][0] = -glm::dot(r, eye);
    m[3][1] = -glm::dot(u, eye);
    m[3][2] = glm::dot(f, eye);
    return m;
}

}  // namespace hunt
