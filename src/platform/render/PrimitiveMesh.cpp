#include "platform/render/PrimitiveMesh.h"

#include <cmath>

#include <glm/glm.hpp>

namespace hunt {

namespace {

constexpr float kPi = 3.14159265358979f;
// Few facets: the game is low-poly, and a software rasteriser pays for every triangle.
constexpr int kSides = 10;   // around a round shape
constexpr int kRings = 6;    // pole to pole on a sphere

using glm::vec3;

void add(PrimitiveMesh& m, vec3 p, vec3 n) { m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); }

uint16_t next(const PrimitiveMesh& m) { return static_cast<uint16_t>(m.vertices.size()); }

// Adds a triangle a, b, c and flips it if its face points against `outward`.
void triangle(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    vec3 pa(va.px, va.py, va.pz), pb(vb.px, vb.py, vb.pz), pc(vc.px, vc.py, vc.pz);
    vec3 n(va.nx + vb.nx + vc.nx, va.ny + vb.ny + vc.ny, va.nz + vb.nz + vc.nz);
    // The engine's axes are left-handed: counter-clockwise from outside means cross(b-a, c-a) points inward.
    if (glm::dot(glm::cross(pb - pa, pc - pa), n) > 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void quad(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    triangle(m, a, b, c);
    triangle(m, a, c, d);
}

void box(PrimitiveMesh& m) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            vec3 n(0);
            n[axis] = sign;
            vec3 u(0), v(0);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            vec3 c = n * 0.5f;
            const uint16_t i = next(m);
            add(m, c - u - v, n);
            add(m, c + u - v, n);
            add(m, c + u + v, n);
            add(m, c - u + v, n);
            quad(m, i, i + 1, i + 2, i + 3);
        }
    }
}

// A ring of vertices at height y and radius r with the given normals' slope (ny with unit radial part).
uint16_t ring(PrimitiveMesh& m, float y, float r, float radialN, float ny) {
    const uint16_t first = next(m);
    for (int i = 0; i <= kSides; ++i) {
        const float a = 2 * kPi * i / kSides;
        const float s = std::sin(a), c = std::cos(a);
        add(m, vec3(r * s, y, r * c), glm::normalize(vec3(radialN * s, ny, radialN * c)));
    }
    return first;
}

void band(PrimitiveMesh& m, uint16_t lower, uint16_t upper) {
    for (int i = 0; i < kSides; ++i)
        quad(m, lower + i, lower + i + 1, upper + i + 1, upper + i);
}

void cap(PrimitiveMesh& m, float y, float r, float ny) {
    const uint16_t centre = next(m);
    add(m, vec3(0, y, 0), vec3(0, ny, 0));
    const uint16_t first = next(m);
    for (int i = 0; i <= kSides; ++i) {
        const float a = 2 * kPi * i / kSides;
        add(m, vec3(r * std::sin(a), y, r * std::cos(a)), vec3(0, ny, 0));
    }
    for (int i = 0; i < kSides; ++i) triangle(m, centre, first + i, first + i + 1);
}

// A sphere of radius r whose upper half is lifted by +lift and lower half lowered by it (a capsule).
void roundBody(PrimitiveMesh& m, float r, float lift) {
    std::vector<uint16_t> rings;
    for (int j = 0; j <= kRings; ++j) {
        const float phi = kPi * j / kRings - kPi / 2;  // -90 to +90 degrees
        const float y = r * std::sin(phi), rr = r * std::cos(phi);
        const float offset = j * 2 < kRings ? -lift : j * 2 > kRings ? lift : 0;
        if (offset == 0 && lift > 0) {
            rings.push_back(ring(m, -lift, rr, std::cos(phi), std::sin(phi)));
            rings.push_back(ring(m, lift, rr, std::cos(phi), std::sin(phi)));
        } else {
            rings.push_back(ring(m, y + offset, rr, std::cos(phi), std::sin(phi)));
        }
    }
    for (size_t j = 0; j + 1 < rings.size(); ++j) band(m, rings[j], rings[j + 1]);
}

}  // namespace

const std::vector<std::string_view>& PrimitiveMesh::kinds() {
    static const std::vector<std::string_view> names{"box", "sphere", "cylinder", "cone", "capsule", "plane"};
    return names;
}

PrimitiveMesh PrimitiveMesh::build(std::string_view kind) {
    PrimitiveMesh m;
    if (kind == "box") {
        box(m);
    } else if (kind == "sphere") {
        roundBody(m, 0.5f, 0);
    } else if (kind == "cylinder") {
        band(m, ring(m, -0.5f, 0.5f, 1, 0), ring(m, 0.5f, 0.5f, 1, 0));
        cap(m, 0.5f, 0.5f, 1);
        cap(m, -0.5f, 0.5f, -1);
    } else if (kind == "cone") {
        // The side's normal leans up by the slope: radius 0.5 over height 1.
        band(m, ring(m, -0.5f, 0.5f, 1, 0.5f), ring(m, 0.5f, 0.0f, 1, 0.5f));
        cap(m, -0.5f, 0.5f, -1);
    } else if (kind == "capsule") {
        roundBody(m, 0.25f, 0.25f);
    } else if (kind == "plane") {
        const uint16_t i = next(m);
        add(m, vec3(-0.5f, 0, -0.5f), vec3(0, 1, 0));
        add(m, vec3(0.5f, 0, -0.5f), vec3(0, 1, 0));
        add(m, vec3(0.5f, 0, 0.5f), vec3(0, 1, 0));
        add(m, vec3(-0.5f, 0, 0.5f), vec3(0, 1, 0));
        quad(m, i, i + 1, i + 2, i + 3);
    }
    return m;
}

}  // namespace hunt
