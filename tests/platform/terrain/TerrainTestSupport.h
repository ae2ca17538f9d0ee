#pragma once
// Reading heights back off the triangles that were built from a heightfield; collecting log lines.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EventSink.h"

namespace hunt::terraintest {

// The height at (x, z) on the first triangle of the list that covers it seen from above (upright
// curtains, which cover no area, are passed over); none when no triangle covers it.
template <class VertexAt>
std::optional<float> heightOn(const std::vector<std::uint32_t>& indices, std::uint32_t first, std::uint32_t count,
                              VertexAt vertexAt, float x, float z) {
    for (std::uint32_t t = first; t + 2 < first + count; t += 3) {
        const glm::vec3 a = vertexAt(indices[t]), b = vertexAt(indices[t + 1]), c = vertexAt(indices[t + 2]);
        const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(det) < 1e-6f) continue;
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
        const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
        if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
        return a.y + u * (b.y - a.y) + v * (c.y - a.y);
    }
    return std::nullopt;
}

// Collects "log" texts.
class LogSink : public EventSink {
public:
    std::vector<std::string> lines;
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name == "log") lines.push_back(std::get<std::string>(fields[0].value));
    }
};

}  // namespace hunt::terraintest
