/*
 * Fits a flat patch to the ground below an object and returns it as a matrix. place() levels the
 * object's heading, samples the ground at the centre and four points around it, tilts the two
 * patch axes by the height differences, then lifts the result along its normal. When it returns
 * false, `disc` is left untouched.
 */
#include "platform/render/ContactShadow.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Reflect.h"
#include "platform/render/GroundSurface.h"

namespace hunt {

void ContactShadow::reflect(Reflect<ContactShadow>& r) {
    r.field("radius", &ContactShadow::radius)
        .field("stretch", &ContactShadow::stretch)
        .field("center", &ContactShadow::center)
        .field("strength", &ContactShadow::strength);
}

bool ContactShadow::place(const glm::mat4& pose, const std::vector<const GroundSurface*>& ground, glm::mat4& disc) const {
    if (radius <= 0 || strength <= 0) return false;
    auto heightAt = [&](float x, float z, float& h) {
        for (const GroundSurface* surface : ground)
            if (surface->groundHeight(x, z, h)) return true;
        return false;
    };
    const vec3 centre = vec3(pose * glm::vec4(center, 1.0f));
    // The object's forward and sideways axes, level.
    vec3 forward(pose[2].x, 0, pose[2].z);
    // An object pointing straight up or down has no level heading, and normalizing a zero vector
    // would give NaN.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : vec3(0, 0, 1);
    const vec3 side(forward.z, 0, -forward.x);
    const float across = radius, along = radius * std::max(stretch, 0.1f);
    float h = centre.y;
    vec3 x = side * across, z = forward * along;
    if (heightAt(centre.x, centre.z, h)) {
        const vec3 a = centre + side * (0.5f * across), b = centre - side * (0.5f * across);
        const vec3 c = centre + forward * (0.5f * along), d = centre - forward * (0.5f * along);
        // The probes' results are not checked, so each starts at the centre's height.
        float ha = h, hb = h, hc = h, hd = h;
        heightAt(a.x, a.z, ha);
        heightAt(b.x, b.z, hb);
        heightAt(c.x, c.z, hc);
        heightAt(d.x, d.z, hd);
        // The two probes lie one `across` apart, so their difference is the rise over one full
        // radius. With radius 2 and a slope of 0.5, ha - hb is 1 and x runs 2 sideways and 1 up.
        x = side * across + vec3(0, ha - hb, 0);
        z = forward * along + vec3(0, hc - hd, 0);
        // The middle sits no lower than the mean of the four, so that a hollow does not swallow the rim.
        h = std::max(h, 0.25f * (ha + hb + hc + hd));
    }
    // The order z, x matters: swapped, the normal would point down.
    const vec3 up = glm::normalize(glm::cross(z, x));
    disc = glm::mat4(glm::vec4(x, 0), glm::vec4(up, 0), glm::vec4(z, 0), glm::vec4(vec3(centre.x, h, centre.z) + up * kLift, 1));
    return true;
}

}  // namespace hunt
