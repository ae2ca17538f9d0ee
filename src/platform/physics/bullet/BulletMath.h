#pragma once
// Conversions between glm and Bullet values (private to the physics service).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hunt::bullet {

static_assert(sizeof(btScalar) == sizeof(float), "the physics service expects single-precision Bullet");

inline btVector3 toBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(toBt(glm::normalize(rotation)), toBt(position));
}

// Bullet's damping d scales velocity by (1 - d)^dt each step; ours scales it by 1 / (1 + dt·damping).
float bulletDamping(float damping, float dt);

}  // namespace hunt::bullet
