/*
 * Builds plant and rock meshes in code, appending vertices and triangle indices to the caller's
 * buffers. build looks the prototype up in a table and runs its function on a Builder, whose tube,
 * blob and blade calls emit the geometry. Sizes, angles and tones are drawn from the caller's
 * random stream. A coarse build makes the same draws as a fine one even where it leaves parts out,
 * so from the same starting state both give the same plant and leave the stream at the same place.
 */
#include "platform/terrain/ScatterShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/geometric.hpp>

#include "platform/core/Random.h"

namespace hunt {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kLeafLift = 0.9f;  // how far a blade's normals lean up (below 1, so no face turns over)

// The result is opaque whatever the alpha of a and b, and t is not clamped here.
Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// Appends the parts of a shape: tubes and cones, lumpy blobs and bent leaf blades. Faces wind
// counter-clockwise seen from outside.
struct Builder {
    // The buffers may already hold other shapes: each part notes v.size() as its base before
    // adding vertices and offsets its indices by it.
    std::vector<LodMesh::Vertex>& v;
    std::vector<std::uint32_t>& idx;
    Random& rng;
    bool coarse = false;  // far away: fewer sides and rings, small parts left out (the same draws)

    float range(float lo, float hi) { return lo + (hi - lo) * rng.value01(); }

    // Normals may come in at any length but zero, as they are normalised here. Colours are clamped
    // first because shade can push a channel above 1; 0.5 is stored as 128.
    std::uint32_t vertex(vec3 p, vec3 n, const Color& c) {
        auto byte = [](float x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
        n = glm::normalize(n);
        v.push_back({p.x, p.y, p.z, n.x, n.y, n.z, byte(c.r), byte(c.g), byte(c.b), 255});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { idx.insert(idx.end(), {a, b, c}); }

    // Two directions across an axis, (u, w) with cross(u, axis) = w.
    static void across(vec3 axis, vec3& u, vec3& w) {
        // The helper axis is Y, or X when the tube runs nearly upright, since the cross product of
        // two parallel vectors has no direction to normalise.
        const vec3 d = glm::normalize(axis);
        u = glm::normalize(glm::cross(std::abs(d.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0), d));
        w = glm::cross(u, d);
    }

    // A tapered tube from a (radius r0, colour c0) to b (r1, c1); r1 0 makes a cone. Caps close the
    // top (when r1 > 0) and the bottom, when asked (ends hidden in the ground or a crown stay open).
    void tube(vec3 a, vec3 b, float r0, float r1, int seg, Color c0, Color c1, bool topCap = false, bool bottomCap = false) {
        if (coarse) seg = 3;
        vec3 u, w;
        across(b - a, u, w);
        const vec3 d = glm::normalize(b - a);
        // Tips the side normals along the axis to match the taper: radii 0.5 and 0.25 over a
        // length of 1 give a lean of 0.25, and a straight tube gives 0.
        const float lean = (r0 - r1) / std::max(glm::length(b - a), 1e-4f);  // the side's slope outwards
        const auto base = static_cast<std::uint32_t>(v.size());
        std::vector<vec3> outs;
        for (int i = 0; i < seg; ++i) {
            const float t = kTau * static_cast<float>(i) / static_cast<float>(seg);
            outs.push_back(std::cos(t) * u + std::sin(t) * w);
            const vec3 n = outs.back() + lean * d;
            vertex(a + r0 * outs.back(), n, c0);
            vertex(b + r1 * outs.back(), n, c1);
        }
        const auto s = static_cast<std::uint32_t>(seg);
        for (std::uint32_t i = 0; i < s; ++i) {
            // The loop above pushed the rings interleaved, bottom point i at base + 2i and its top
            // point right after it; the modulo joins the last side to the first.
            const std::uint32_t a0 = base + 2 * i, b0 = a0 + 1, a1 = base + 2 * ((i + 1) % s), b1 = a1 + 1;
            tri(a0, b0, a1);
            // In a cone the top points coincide, so this second triangle would have no area.
            if (r1 > 1e-4f) tri(a1, b0, b1);
        }
        // The caps get vertices of their own, because their normals run along the axis while the
        // side's point outwards. The two fans wind in opposite orders so that each faces away from
        // the tube.
        if (topCap && r1 > 1e-4f) {
            const std::uint32_t c = vertex(b, d, c1);
            for (const vec3& o : outs) vertex(b + r1 * o, d, c1);
            for (std::uint32_t i = 0; i < s; ++i) tri(c, c + 1 + (i + 1) % s, c + 1 + i);
        }
        if (bottomCap) {
            const std::uint32_t c = vertex(a, -d, c0);
            for (const vec3& o : outs) vertex(a + r0 * o, -d, c0);
            for (std::uint32_t i = 0; i < s; ++i) tri(c, c + 1 + i, c + 1 + (i + 1) % s);
        }
    }

    // A lumpy ball: seg points round, rings between the poles, each point pushed in or out by up
    // to `lump` of the radius. Faces that look up take topColor from `topFrom` (normal's height) on.
    void blob(vec3 centre, vec3 radii, int seg, int rings, float lump, Color c, Color topColor, float topFrom = 2) {
        // The lumps come from a stream of the blob's own, so that a coarse copy takes as many draws.
        Random own(rng.next());
        // Six sides become 4, and so do 5 or 4; two rings leave a single circle of points between
        // the poles.
        if (coarse) seg = std::max(4, seg - 2), rings = 2;
        const auto base = static_cast<std::uint32_t>(v.size());
        auto point = [&](vec3 dir) {
            // Maps a draw of 0..1 to a factor of 1 - lump to 1 + lump: 0.8 to 1.2 for a lump of
            // 0.2.
            const float k = 1 + lump * (2 * own.value01() - 1);
            // Dividing by the radii gives the normal of the smooth ellipsoid. The lumps are left
            // out of it, so they change the outline but not the shading.
            const vec3 n = glm::normalize(dir / radii);
            // The top colour fades in over a quarter of the normal's height: from 0.6 it is
            // complete at 0.85. The default of 2 is out of reach for a unit normal, which turns
            // the top colour off.
            const float t = std::clamp((n.y - topFrom) * 4, 0.0f, 1.0f);
            vertex(centre + k * dir * radii, n, mix(c, topColor, t));
        };
        // The order of the points matters to the indices below: top pole, rings from the top down,
        // bottom pole. With 6 sides and 3 rings that is 1 + 12 + 1 points, and the bottom pole is
        // base + 13.
        point({0, 1, 0});
        for (int r = 1; r < rings; ++r) {
            const float phi = 3.1415927f * static_cast<float>(r) / static_cast<float>(rings);
            for (int i = 0; i < seg; ++i) {
                const float t = kTau * static_cast<float>(i) / static_cast<float>(seg);
                point({std::sin(phi) * std::cos(t), std::cos(phi), std::sin(phi) * std::sin(t)});
            }
        }
        point({0, -1, 0});
        const auto s = static_cast<std::uint32_t>(seg);
        // Index of point i on ring r, counted from 1; i wraps, so i + 1 is valid for the last
        // point too.
        auto ring = [&](int r, std::uint32_t i) { return base + 1 + static_cast<std::uint32_t>(r - 1) * s + i % s; };
        for (std::uint32_t i = 0; i < s; ++i) tri(base, ring(1, i + 1), ring(1, i));
        // Joins neighbouring circles of points. With 2 rings it does not run, and the two pole
        // fans meet at the one circle.
        for (int r = 1; r + 1 < rings; ++r)
            for (std::uint32_t i = 0; i < s; ++i) {
                const std::uint32_t u0 = ring(r, i), u1 = ring(r, i + 1), l0 = ring(r + 1, i), l1 = ring(r + 1, i + 1);
                tri(l0, u0, l1);
                tri(l1, u0, u1);
            }
        const std::uint32_t bottom = base + 1 + static_cast<std::uint32_t>(rings - 1) * s;
        for (std::uint32_t i = 0; i < s; ++i) tri(bottom, ring(rings - 1, i), ring(rings - 1, i + 1));
    }

    // A leaf blade (or a vine, or a grass blade) from root along dir for length, width at its widest,
    // sagging by droop at its tip, in segs pieces; seen from both sides.
    void blade(vec3 root, vec3 dir, float length, float width, float droop, int segs, Color c0, Color c1) {
        if (coarse) segs = 1;
        dir = glm::normalize(dir);
        vec3 side = glm::cross(dir, vec3(0, 1, 0));
        // A blade pointing straight up or down has no sideways direction of its own, so X is used.
        side = glm::length(side) < 1e-3f ? vec3(1, 0, 0) : glm::normalize(side);
        // Each side of the blade has its own vertices, as the two need different normals.
        for (int face = 0; face < 2; ++face) {
            const auto base = static_cast<std::uint32_t>(v.size());
            for (int k = 0; k <= segs; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(segs);
                // The sag grows with the square of t, a quarter of droop halfway and all of it at
                // the tip; the tangent below is the derivative of this curve.
                const vec3 p = root + dir * (length * t) - vec3(0, droop * t * t, 0);
                const vec3 tangent = glm::normalize(dir * length - vec3(0, 2 * droop * t, 0));
                // Leaves take light from the sky on both sides: each face's normal leans up (never
                // so far that it turns past the face's own side).
                vec3 n = glm::cross(side, tangent);
                if (face == 1) n = -n;
                // Even a normal pointing straight down keeps its side: -1 + 0.9 is still below 0.
                // vertex brings the sum back to unit length.
                n = glm::normalize(n) + vec3(0, kLeafLift, 0);
                // The root starts at about 0.45 of the full width, the widest point lies near t =
                // 0.41, and the tip is set to exactly 0 so that it closes in a point.
                const float half = 0.5f * width * std::sin(3.1415927f * (0.15f + 0.85f * t)) * (k == segs ? 0.0f : 1.0f);
                const Color c = mix(c0, c1, t);
                vertex(p - side * half, n, c);
                vertex(p + side * half, n, c);
            }
            for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segs); ++k) {
                const std::uint32_t l0 = base + 2 * k, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
                // The same quads are wound one way for the first face and the other way for the
                // second, so each shows from its own side when back faces are culled.
                if (face == 0) {
                    tri(r0, r1, l0);
                    tri(l0, r1, l1);
                } else {
                    tri(r0, l0, r1);
                    tri(l0, l1, r1);
                }
            }
        }
    }

    // A direction round the vertical at yaw t (radians), raised by `rise` (units up per unit out).
    static vec3 out(float t, float rise) { return glm::normalize(vec3(std::cos(t), rise, std::sin(t))); }
};

using Shape = std::function<void(Builder&, const Color&, const Color&)>;

// The trunk starts 0.3 below the ground, so no gap shows under it on a slope. One large blob sits
// on top and smaller lobes are spread evenly round it from a random turn.
void broadleaf(Builder& b, const Color& leaf, const Color& bark, bool vines) {
    const float h = b.range(3.8f, 5.2f);
    b.tube({0, -0.3f, 0}, {0, h, 0}, 0.38f, 0.22f, 5, bark, shade(bark, 1.1f));
    // The draw is truncated: 0.4 gives 2 lobes, 0.7 gives 3.
    const int lobes = 2 + static_cast<int>(b.rng.value01() * 2);
    const float turn = b.range(0, kTau);
    b.blob({0, h + 1.2f, 0}, vec3(2.3f, 1.5f, 2.3f), 6, 3, 0.18f, leaf, shade(leaf, 1.2f), 0.6f);
    for (int k = 0; k < lobes; ++k) {
        const float t = turn + kTau * static_cast<float>(k) / static_cast<float>(lobes);
        const float r = b.range(1.3f, 2.0f);
        const vec3 at(r * std::cos(t), h + b.range(0.2f, 1.4f), r * std::sin(t));
        // The branch takes no draws, so leaving it out of a coarse copy does not shift the stream.
        if (!b.coarse) b.tube({0, h - 0.6f, 0}, at, 0.14f, 0.08f, 3, bark, bark);
        b.blob(at, vec3(b.range(1.3f, 1.8f), b.range(0.9f, 1.2f), b.range(1.3f, 1.8f)), 5, 3, 0.2f, shade(leaf, b.range(0.85f, 1.1f)),
               shade(leaf, 1.25f), 0.6f);
        if (vines)
            for (int n = 0; n < 1; ++n) {
                const float a = t + b.range(-0.6f, 0.6f);
                const vec3 top(at.x + 1.1f * std::cos(a), at.y - 0.6f, at.z + 1.1f * std::sin(a));
                // The length is drawn before the test for a coarse copy; moved inside it, the
                // later lobes would differ between the two levels of detail.
                const float length = b.range(2.2f, h + 0.2f);
                if (!b.coarse)
                    b.blade(top, vec3(0.05f * std::cos(a), -1, 0.05f * std::sin(a)), length, 0.22f, 0, 3,
                            shade(leaf, 0.8f), shade(leaf, 0.6f));
            }
    }
}

void palm(Builder& b, const Color& leaf, const Color& bark) {
    const float h = b.range(5.5f, 7.5f), bend = b.range(0.8f, 2.0f), way = b.range(0, kTau);
    vec3 prev(0, -0.3f, 0);
    for (int k = 1; k <= 3; ++k) {
        const float t = static_cast<float>(k) / 3;
        // The trunk leans out with the square of the height: a ninth of bend at the first joint,
        // all of it at the top.
        const vec3 at(bend * t * t * std::cos(way), h * t, bend * t * t * std::sin(way));
        // Each piece starts with the radius the last one ended with: 0.23 to 0.20, then to 0.17,
        // then to 0.14. A change to one of the two constants needs the same change in the other.
        b.tube(prev, at, 0.26f - 0.03f * static_cast<float>(k), 0.23f - 0.03f * static_cast<float>(k), 5,
               shade(bark, 0.9f + 0.1f * static_cast<float>(k % 2)), bark);
        prev = at;
    }
    const int fronds = 6 + static_cast<int>(b.rng.value01() * 2);
    for (int k = 0; k < fronds; ++k) {
        // The jitter is at most a fifth of a step each way, so neighbouring fronds stay at least
        // 0.6 of a step apart. They grow from prev, which the loop above left at the trunk's top.
        const float t = kTau * (static_cast<float>(k) + b.range(-0.2f, 0.2f)) / static_cast<float>(fronds);
        b.blade(prev, Builder::out(t, b.range(0.1f, 0.5f)), b.range(2.8f, 3.6f), 0.8f, b.range(1.2f, 2.0f), 2, leaf, shade(leaf, 0.75f));
    }
    b.blob(prev - vec3(0, 0.2f, 0), vec3(0.35f), 4, 2, 0.1f, shade(bark, 0.7f), shade(bark, 0.7f));
}

// The blades share one root just above the ground and rise at roughly 31 to 52 degrees before they
// sag. The second colour is not used.
void fern(Builder& b, const Color& leaf, const Color&) {
    const int blades = 4 + static_cast<int>(b.rng.value01() * 3);
    const float turn = b.range(0, kTau);
    for (int k = 0; k < blades; ++k) {
        const float t = turn + kTau * static_cast<float>(k) / static_cast<float>(blades);
        b.blade({0, 0.05f, 0}, Builder::out(t, b.range(0.6f, 1.3f)), b.range(0.9f, 1.4f), 0.35f, b.range(0.4f, 0.8f), 2,
                shade(leaf, 0.8f), shade(leaf, 1.15f));
    }
}

void bush(Builder& b, const Color& leaf, const Color&) {
    const int lumps = 2 + static_cast<int>(b.rng.value01() * 2);
    for (int k = 0; k < lumps; ++k) {
        // The first lump stands in the middle and takes no draw for its distance; the others
        // overlap it from 0.4 to 0.7 units away.
        const float t = b.range(0, kTau), r = k == 0 ? 0 : b.range(0.4f, 0.7f);
        const float s = b.range(0.6f, 0.9f);
        // The centre is lower than the upright radius (0.45 against 0.75 of s), so the underside
        // is sunk in the ground.
        b.blob({r * std::cos(t), 0.45f * s, r * std::sin(t)}, vec3(s, 0.75f * s, s), 5, 3, 0.2f, shade(leaf, b.range(0.85f, 1.1f)),
               shade(leaf, 1.2f), 0.5f);
    }
}

void cactus(Builder& b, const Color& green, const Color& flower) {
    const float h = b.range(2.6f, 4.2f);
    b.tube({0, -0.3f, 0}, {0, h, 0}, 0.3f, 0.26f, 6, shade(green, 0.9f), green);
    // A smooth dome closes the open top of the stem. Its pole takes 0.6 of the flower colour, as
    // (1 - 0.85) * 4 = 0.6.
    b.blob({0, h, 0}, vec3(0.26f, 0.2f, 0.26f), 6, 2, 0, green, flower, 0.85f);
    // A draw below 0.4 gives one arm, below 0.8 two, above that three.
    const int arms = 1 + static_cast<int>(b.rng.value01() * 2.5f);
    const float turn = b.range(0, kTau);
    for (int k = 0; k < arms; ++k) {
        // Arms alternate between opposite sides, half a turn apart, so a third one comes out near
        // the first, moved by the jitter.
        const float t = turn + 3.1415927f * static_cast<float>(k) + b.range(-0.5f, 0.5f);
        const float y = b.range(0.9f, h * 0.6f), out = b.range(0.6f, 0.85f), up = b.range(0.7f, 1.4f);
        const vec3 elbow(out * std::cos(t), y + 0.15f, out * std::sin(t));
        b.tube({0, y, 0}, elbow, 0.17f, 0.17f, 5, green, green);
        // The upright part starts 0.1 below the elbow to cover the joint, and it is capped because
        // its end is in view.
        b.tube(elbow - vec3(0, 0.1f, 0), elbow + vec3(0, up, 0), 0.17f, 0.15f, 5, green, green, true);
    }
}

// Twigs from the ground (a dry bush) or branches off a trunk (dead and bare trees); small ones are
// left out of a coarse copy.
void twigs(Builder& b, vec3 from, int count, float length, float rise, float radius, const Color& c, const Color& tip,
           bool small = false) {
    const float turn = b.range(0, kTau);
    for (int k = 0; k < count; ++k) {
        const float t = turn + kTau * (static_cast<float>(k) + b.range(-0.3f, 0.3f)) / static_cast<float>(count);
        const vec3 to = from + Builder::out(t, rise * b.range(0.7f, 1.3f)) * (length * b.range(0.7f, 1.2f));
        const vec3 root = from + vec3(0, b.range(-0.1f, 0.1f), 0);
        // The test comes after the draws above, so a twig left out still uses up its share of the
        // stream.
        if (!(small && b.coarse)) b.tube(root, to, radius, 0, 3, c, tip);
    }
}

// Here the main colour goes to the twigs and the second to the small clump of leaves among them.
void drybush(Builder& b, const Color& twig, const Color& leaf) {
    twigs(b, {0, 0, 0}, 7, 0.9f, 1.2f, 0.05f, twig, shade(twig, 1.2f));
    b.blob({0, 0.35f, 0}, vec3(0.45f, 0.3f, 0.45f), 5, 3, 0.3f, leaf, shade(leaf, 1.2f), 0.5f);
}

void deadtree(Builder& b, const Color& wood, const Color& tip, int branches, float height) {
    const float h = height * b.range(0.85f, 1.15f);
    // This is the position of the trunk's top, not just an offset: scaled by a fraction it gives
    // the height at which a branch starts.
    const vec3 lean(b.range(-0.4f, 0.4f), h, b.range(-0.4f, 0.4f));
    b.tube({0, -0.3f, 0}, lean, 0.3f, 0.08f, 5, wood, tip);
    for (int k = 0; k < branches; ++k) {
        const float at = b.range(0.35f, 0.85f);
        const vec3 from = lean * at;
        // Higher branches are shorter and thinner. With h = 4.5, one at 0.35 is about 3.2 long
        // before its own variation and 0.09 thick in radius; one at 0.85 is about 1.2 and 0.03.
        twigs(b, from, 1, h * (1 - at) * 0.9f + 0.6f, b.range(0.5f, 1.4f), 0.12f * (1.1f - at), wood, tip);
        if (k % 2 == 0) twigs(b, from + vec3(0, 0.4f, 0), 2, 0.8f, 1.0f, 0.04f, wood, tip, true);
    }
}

void rock(Builder& b, const Color& stone, const Color& top, float topFrom) {
    const float flat = b.range(0.55f, 0.8f);
    // The centre lies at 0.35 of the upright radius, so about 0.65 of that radius is below the
    // ground and the rock looks bedded in.
    b.blob({0, 0.35f * flat, 0}, vec3(b.range(0.9f, 1.2f), flat, b.range(0.8f, 1.1f)), 6, 4, 0.22f, stone, top, topFrom);
}

void scree(Builder& b, const Color& stone, const Color& top) {
    const int stones = 3 + static_cast<int>(b.rng.value01() * 3);
    for (int k = 0; k < stones; ++k) {
        const float t = b.range(0, kTau), r = b.range(0, 1.2f), s = b.range(0.15f, 0.35f);
        // All five values of a stone are drawn before the choice below, whether the stone is built
        // or not.
        const float depth = b.range(0.7f, 1.2f), tone = b.range(0.8f, 1.15f);
        if (!b.coarse || k % 2 == 0)  // far away, every other stone
            b.blob({r * std::cos(t), 0.2f * s, r * std::sin(t)}, vec3(s, 0.6f * s, s * depth), 4, 2, 0.3f, shade(stone, tone), top, 0.7f);
        else
            b.rng.next();  // the draw that stone's lumps take, so that what follows is the same
    }
}

// A conifer: a trunk and stacked cones, the tiers snow-tipped when snow is not the leaf colour.
void conifer(Builder& b, const Color& needles, const Color& snow, int tiers, float snowy) {
    const float h = b.range(6.0f, 8.5f);
    b.tube({0, -0.3f, 0}, {0, h * 0.4f, 0}, 0.28f, 0.2f, 5, shade(needles, 0.5f), shade(needles, 0.45f));
    for (int k = 0; k < tiers; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(tiers);
        // Each tier begins below the tip of the one before it. For h = 8 and three tiers, the
        // first spans 1.76 to 5.76 and the second starts at 3.41, so no trunk shows between them.
        const float y0 = h * (0.22f + 0.62f * t), y1 = y0 + h * (0.5f - 0.22f * t);
        const float r = (2.0f - 1.3f * t) * b.range(0.9f, 1.1f);
        const Color skirt = shade(needles, 0.85f + 0.12f * t);
        // The top radius of 0 makes a cone, and its underside is capped because it can be seen
        // from below.
        b.tube({0, y0, 0}, {b.range(-0.1f, 0.1f), y1, b.range(-0.1f, 0.1f)}, r, 0, 6, mix(skirt, snow, 0.25f * snowy),
               mix(needles, snow, snowy), false, true);
        // The snow band starts 2% wider than the tier, so its lower edge lies outside the cone
        // instead of in the same surface.
        if (snowy > 0 && !b.coarse) b.tube({0, y0 + 0.05f, 0}, {0, y0 + 0.35f, 0}, r * 1.02f, r * 0.85f, 6, snow, snow);
    }
}

// Blades stand steeply, about 68 to 79 degrees, with roots just under the ground. They have one
// segment already, so the coarse tuft is the same as the fine one.
void tuft(Builder& b, const Color& grass, const Color& tip) {
    const int blades = 3 + static_cast<int>(b.rng.value01() * 3);
    for (int k = 0; k < blades; ++k) {
        const float t = b.range(0, kTau);
        b.blade({0.12f * std::cos(t), -0.05f, 0.12f * std::sin(t)}, Builder::out(t, b.range(2.5f, 5.0f)), b.range(0.4f, 0.75f),
                0.1f, b.range(0.05f, 0.2f), 1, grass, tip);
    }
}

// Built at the first call and kept from then on. The lambdas fit functions with extra parameters
// to the common signature; those for boulder and scree pass the main colour twice, so the second
// has no effect there.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"broadleaf", [](Builder& b, const Color& m, const Color& s) { broadleaf(b, m, s, false); }},
        {"vinetree", [](Builder& b, const Color& m, const Color& s) { broadleaf(b, m, s, true); }},
        {"palm", palm},
        {"fern", fern},
        {"bush", bush},
        {"cactus", cactus},
        {"drybush", drybush},
        {"boulder", [](Builder& b, const Color& m, const Color&) { rock(b, m, m, 2); }},
        {"icerock", [](Builder& b, const Color& m, const Color& s) { rock(b, m, s, 0.45f); }},
        {"scree", [](Builder& b, const Color& m, const Color&) { scree(b, m, m); }},
        {"deadtree", [](Builder& b, const Color& m, const Color& s) { deadtree(b, m, s, 3, 4.5f); }},
        {"baretree", [](Builder& b, const Color& m, const Color& s) { deadtree(b, m, s, 6, 6.5f); }},
        {"pine", [](Builder& b, const Color& m, const Color& s) { conifer(b, m, s, 3, 0); }},
        {"snowfir", [](Builder& b, const Color& m, const Color& s) { conifer(b, m, s, 4, 0.7f); }},
        {"tuft", tuft},
    };
    return table;
}

}  // namespace

// An unknown name returns false before a draw is made or a buffer touched. On success the shape is
// added to what the vectors hold, and rng has moved on; a matching coarse copy needs a generator
// in the state this one had before the call.
bool ScatterShapes::build(const std::string& prototype, Random& rng, Color main, Color second, bool coarse,
                          std::vector<LodMesh::Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    const auto it = shapes().find(prototype);
    if (it == shapes().end()) return false;
    Builder b{vertices, indices, rng, coarse};
    it->second(b, main, second);
    return true;
}

bool ScatterShapes::known(const std::string& prototype) { return shapes().count(prototype) > 0; }

// The map keeps its keys sorted, so the list is alphabetical: "baretree, boulder, broadleaf" and
// so on.
std::string ScatterShapes::names() {
    std::string out;
    for (const auto& [name, shape] : shapes()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace hunt
