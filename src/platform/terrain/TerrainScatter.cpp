/*
 * Strews copies of plants and rocks over a Terrain by trying random spots and keeping those that
 * pass each rule's tests. place runs once, on first need, and fills rules_ and copies_, from which
 * the navigation obstacles, the collider and the drawn mesh are all made, so the three agree on
 * where things stand. Copies are stored relative to this object, though the area they fill is
 * centred on the terrain. A copy's index in copies_ also seeds its looks in lodMesh, so the order
 * of placement matters.
 */
#include "platform/terrain/TerrainScatter.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/terrain/ScatterRule.h"
#include "platform/terrain/ScatterShapes.h"
#include "platform/terrain/Terrain.h"

namespace hunt {

namespace {

// With a lodDistance of 40, levelStart puts the levels at 0, 40, 80, 160, 320 and 640 units.
constexpr int kLevels = 6;           // detail levels of the drawn mesh: which copies each still shows
// Coarse copies therefore take over at twice lodDistance.
constexpr int kCoarseLevel = 2;      // the first level drawn with coarse copies
constexpr float kGridCell = 2;       // units: the side of a cell of the spacing check's grid
constexpr int kPrismSides = 8;       // of a blocking copy's collider
constexpr float kSink = 0.5f;        // units a collider or obstacle reaches below a copy's foot

// The nearest distance at which a chunk is drawn at this level.
float levelStart(int level, float lodDistance) { return level == 0 ? 0 : lodDistance * std::ldexp(1.0f, level - 1); }

// A colour varied by up to `variety`: brighter or darker, and each channel a little apart.
Color vary(const Color& c, float variety, Random& rng) {
    // With variety 0.2 the shared brightness runs from 0.8 to 1.2, and each channel then gets a
    // factor of its own from 0.92 to 1.08.
    const float bright = 1 + variety * (2 * rng.value01() - 1);
    auto channel = [&](float x) { return std::clamp(x * bright * (1 + 0.4f * variety * (2 * rng.value01() - 1)), 0.0f, 1.0f); };
    // Braces evaluate left to right, so red, green and blue take their draws in a fixed order.
    return {channel(c.r), channel(c.g), channel(c.b), 1};
}

// The world path of an object, for messages.
std::string pathOf(const GameObject* o) {
    std::string out;
    for (; o; o = o->transform().parent()) out = o->name() + (out.empty() ? "" : "/" + out);
    return out;
}

// Walks parents before children; an inactive object cuts off everything below it. The order
// counts: a rule's index goes into its random seed, and earlier rules take their ground first.
void collectRules(const GameObject& o, std::vector<ScatterRule*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* rule = o.getComponent<ScatterRule>()) out.push_back(rule);
    for (const GameObject* child : o.transform().children()) collectRules(*child, out);
}

// Takes the object itself and its whole subtree, active or not, as world x and z.
void collectPoints(const GameObject& o, std::vector<vec2>& out) {
    const vec3 p = o.transform().position();
    out.push_back({p.x, p.z});
    for (const GameObject* child : o.transform().children()) collectPoints(*child, out);
}

}  // namespace

void TerrainScatter::reflect(Reflect<TerrainScatter>& r) {
    r.field("terrain", &TerrainScatter::terrain).field("seed", &TerrainScatter::seed).field("area", &TerrainScatter::area);
    r.field("clearings", &TerrainScatter::clearings).field("chunkSize", &TerrainScatter::chunkSize);
    r.field("lodDistance", &TerrainScatter::lodDistance);
}

const std::vector<ScatterRule*>& TerrainScatter::rules() const {
    place();
    return rules_;
}

const std::vector<TerrainScatter::Copy>& TerrainScatter::copies() const {
    place();
    return copies_;
}

// Gives 0 for a copy that does not block, which callers take as nothing to collide with. rules_
// must be filled, so place has to come first.
float TerrainScatter::blockRadius(const Copy& copy) const {
    const ScatterRule& rule = *rules_[static_cast<size_t>(copy.rule)];
    return rule.blocks ? rule.obstacleRadius * copy.size : 0;
}

// The flag goes up before any work, so an attempt that ends early, as without a terrain, is not
// repeated or logged again.
void TerrainScatter::place() const {
    if (placed_) return;
    placed_ = true;
    const GameObject* self = gameObject();
    if (!self) return;
    collectRules(*self, rules_);
    const Terrain* ground = terrain.get();
    if (!ground) {
        Log::write("scatter: " + pathOf(self) + " has no terrain to stand on; nothing is scattered");
        return;
    }
    std::vector<vec2> clear;
    for (const ObjectRef& c : clearings)
        if (const GameObject* o = c.get()) collectPoints(*o, clear);
    // Two frames meet here: candidate spots are relative to base, the terrain, and stored copies
    // relative to origin, this object.
    const vec3 origin = transform().position(), base = ground->transform().position();
    const vec2 half = 0.5f * glm::max(area, vec2(1));
    // Copies by grid cell, for the spacing check.
    const int cellsX = static_cast<int>(std::ceil(2 * half.x / kGridCell)) + 1;
    std::unordered_map<int, std::vector<int>> grid;
    auto cellOf = [&](vec2 p) {
        // Adding half keeps the coordinates from going negative, so the cast rounds down: in an
        // area 100 wide, x = -49 falls in cell 0 and x = 3 in cell 26.
        const int i = static_cast<int>((p.x + half.x) / kGridCell), j = static_cast<int>((p.y + half.y) / kGridCell);
        return j * cellsX + i;
    };
    for (size_t r = 0; r < rules_.size(); ++r) {
        const ScatterRule& rule = *rules_[r];
        if (!ScatterShapes::known(rule.prototype)) {
            Log::write("scatter: " + pathOf(rule.gameObject()) + ": unknown prototype \"" + rule.prototype + "\" (known: " +
                       ScatterShapes::names() + "); the rule is left out");
            continue;
        }
        // Each rule has a stream of its own, so a change to one rule's density leaves the
        // candidates of the others as they were, though its copies may still crowd them out. A
        // skipped rule keeps its index, so later seeds do not shift.
        Random rng(static_cast<uint64_t>(seed) * 1000003u + r * 7919u + 1);
        const float density = std::clamp(rule.density, 0.0f, 50.0f);
        // Density counts copies per 100 square units: 2 over an area of 100 by 100 asks for 200.
        const int wanted = static_cast<int>(std::lround(density * 4 * half.x * half.y / 100));
        int made = 0;
        // The cap ends the search where few spots pass, leaving fewer copies than wanted: 200
        // wanted allows 1616 attempts.
        for (int attempt = 0; made < wanted && attempt < wanted * 8 + 16; ++attempt) {
            const vec2 at((2 * rng.value01() - 1) * half.x, (2 * rng.value01() - 1) * half.y);
            // Size and yaw are drawn before any test, so each attempt uses up the same draws and a
            // rejection does not shift the candidates that follow.
            const float size = rule.scale.x + (rule.scale.y - rule.scale.x) * rng.value01();
            const float yaw = 360 * rng.value01();
            const vec3 world(base.x + at.x, 0, base.z + at.y);
            const float height = ground->heightAt(world) - base.y;
            if (height < rule.heightBand.x || height > rule.heightBand.y) continue;
            const float slope = ground->slopeAt(world);
            if (slope < rule.slope.x || slope > rule.slope.y) continue;
            const float foot = rule.blocks ? rule.obstacleRadius * size : 0;
            // A blocking copy stays clear with its whole foot, not just its centre: clearing 3,
            // obstacleRadius 0.5 and size 2 keep it 4 units from each clearing point.
            const float keep = rule.clearing + foot;
            if (std::any_of(clear.begin(), clear.end(), [&](vec2 p) {
                    const vec2 d = p - vec2(world.x, world.z);
                    return glm::dot(d, d) < keep * keep;
                }))
                continue;
            // Nearby copies of this rule keep its spacing; blocking copies keep the larger of both spacings.
            bool crowded = false;
            // Cells to search each way, enough to cover the rule's own spacing: 12 units give 6
            // cells.
            const int reach = static_cast<int>(std::ceil(std::max(rule.spacing, 8.0f) / kGridCell));
            const int ci = static_cast<int>((at.x + half.x) / kGridCell), cj = static_cast<int>((at.y + half.y) / kGridCell);
            for (int j = cj - reach; !crowded && j <= cj + reach; ++j)
                for (int i = ci - reach; !crowded && i <= ci + reach; ++i) {
                    const auto it = grid.find(j * cellsX + i);
                    // A column outside the grid has to be skipped, because its key would name a
                    // cell of the next row: with cellsX = 51, i = -1 in row 3 gives 152, which is
                    // column 50 of row 2.
                    if (i < 0 || i >= cellsX || it == grid.end()) continue;
                    for (int k : it->second) {
                        const Copy& other = copies_[static_cast<size_t>(k)];
                        const ScatterRule& o = *rules_[static_cast<size_t>(other.rule)];
                        // Stays 0 for copies of different rules unless both block, so such copies
                        // may overlap. Two blocking rules with spacings 3 and 5 keep 5.
                        float least = 0;
                        if (other.rule == static_cast<int>(r)) least = rule.spacing;
                        if (rule.blocks && o.blocks) least = std::max({least, rule.spacing, o.spacing});
                        // Moves the stored position from this object's frame to the terrain's,
                        // where the candidate is.
                        const vec2 d = vec2(other.position.x + origin.x - base.x, other.position.z + origin.z - base.z) - at;
                        if (least > 0 && glm::dot(d, d) < least * least) {
                            crowded = true;
                            break;
                        }
                    }
                }
            if (crowded) continue;
            // The foot goes down to the lowest ground under the copy, so that none hangs over a slope.
            float low = height;
            // Four points at this distance are sampled round the centre. A copy of size 2 with a
            // foot of 0.5 gives 0.5 * max(0.5, 0.6) = 0.3.
            const float r0 = 0.5f * std::max(foot, 0.3f * size);
            for (const vec2& d : {vec2(r0, 0), vec2(-r0, 0), vec2(0, r0), vec2(0, -r0)})
                low = std::min(low, ground->heightAt(world + vec3(d.x, 0, d.y)) - base.y);
            Copy copy;
            copy.rule = static_cast<int>(r);
            // Goes another 0.05 into the ground, so that the foot does not rest exactly on the
            // surface.
            copy.position = vec3(world.x, base.y + low - 0.05f, world.z) - origin;
            copy.yaw = yaw;
            copy.size = size;
            // The index is taken before push_back, so it is the one this copy is about to get.
            grid[cellOf(at)].push_back(static_cast<int>(copies_.size()));
            copies_.push_back(copy);
            ++made;
        }
    }
}

void TerrainScatter::addNavObstacles(NavGeometry& geometry) const {
    place();
    const vec3 origin = transform().position();
    for (const Copy& c : copies_)
        if (const float radius = blockRadius(c); radius > 0) {
            const ScatterRule& rule = *rules_[static_cast<size_t>(c.rule)];
            // The height grows by what the base is lowered, so the top stays put: obstacleHeight 3
            // at size 1.5 gives a cylinder 5 high that ends 4.5 above the foot.
            geometry.cylinders.push_back({origin + c.position - vec3(0, kSink, 0), radius, rule.obstacleHeight * c.size + kSink});
        }
}

// Stands an upright prism round each blocking copy, with sides and a top but no bottom: 16
// vertices and 22 triangles. Without blocking copies the mesh is empty, not null.
std::shared_ptr<const TriangleMesh> TerrainScatter::solidTriangles() const {
    if (solid_) return solid_;
    place();
    auto mesh = std::make_shared<TriangleMesh>();
    for (const Copy& c : copies_) {
        const float radius = blockRadius(c);
        if (radius <= 0) continue;
        const float top = rules_[static_cast<size_t>(c.rule)]->obstacleHeight * c.size;
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        for (int k = 0; k < kPrismSides; ++k) {
            const float t = 6.2831853f * static_cast<float>(k) / kPrismSides;
            // The corners lie on the radius, so the flat sides come in to about 0.92 of it.
            const vec3 out(radius * std::cos(t), 0, radius * std::sin(t));
            mesh->vertices.push_back(c.position + out - vec3(0, kSink, 0));
            // Bottom and top corners alternate, so from first on the even offsets are bottoms and
            // the odd ones tops.
            mesh->vertices.push_back(c.position + out + vec3(0, top, 0));
        }
        const auto n = static_cast<std::uint32_t>(kPrismSides);
        for (std::uint32_t k = 0; k < n; ++k) {
            const std::uint32_t a0 = first + 2 * k, b0 = a0 + 1, a1 = first + 2 * ((k + 1) % n), b1 = a1 + 1;
            mesh->indices.insert(mesh->indices.end(), {a0, b0, a1, a1, b0, b1});
            // The top is a fan from the first top corner. The first and last sides are left out
            // because they already contain that corner and would give triangles without area.
            if (k > 0 && k + 1 < n) mesh->indices.insert(mesh->indices.end(), {first + 1, b1, b0});
        }
    }
    solid_ = std::move(mesh);
    return solid_;
}

// Groups the copies into square chunks and bakes their shapes into one mesh. A chunk's levels are
// runs of indices that start together and differ in how many copies they take in.
std::shared_ptr<const LodMesh> TerrainScatter::lodMesh() {
    if (mesh_) return mesh_;
    place();
    auto mesh = std::make_shared<LodMesh>();
    mesh->lodDistance = std::max(lodDistance, 1.0f);
    mesh->ranges.assign(kLevels, {});
    const float side = std::max(chunkSize, 4.0f);
    const vec2 half = 0.5f * glm::max(area, vec2(1));
    const int chunksX = std::max(1, static_cast<int>(std::ceil(2 * half.x / side)));
    const int chunksZ = std::max(1, static_cast<int>(std::ceil(2 * half.y / side)));
    // The chunks are laid out around the terrain, like the area, so its offset from this object is
    // taken off each copy.
    const vec3 centre = terrain ? terrain->transform().position() - transform().position() : vec3(0);
    std::vector<std::vector<int>> byChunk(static_cast<size_t>(chunksX * chunksZ));
    for (size_t k = 0; k < copies_.size(); ++k) {
        const vec3 p = copies_[k].position - centre;
        // A copy on the far edge, or just past it by rounding, goes into the last chunk.
        const int i = std::clamp(static_cast<int>((p.x + half.x) / side), 0, chunksX - 1);
        const int j = std::clamp(static_cast<int>((p.z + half.y) / side), 0, chunksZ - 1);
        byChunk[static_cast<size_t>(j * chunksX + i)].push_back(static_cast<int>(k));
    }
    std::vector<LodMesh::Vertex> shape;
    std::vector<std::uint32_t> shapeIndices;
    vec3 lo, hi;
    // Appends copy k, fine or coarse: the same size, turn, lean and colours either way.
    auto emit = [&](int k, bool coarse) {
        const Copy& c = copies_[static_cast<size_t>(k)];
        const ScatterRule& rule = *rules_[static_cast<size_t>(c.rule)];
        // Seeded afresh from the copy's index at each call, so the fine and coarse versions make
        // the same draws up to build and hand it the stream in the same state.
        Random rng(static_cast<uint64_t>(seed) * 2654435761u + static_cast<uint64_t>(k) * 40503u + 7);
        const Color main = vary(rule.color, rule.colorVariety, rng), second = vary(rule.secondColor, 0.6f * rule.colorVariety, rng);
        const float stretch = 1 + std::clamp(rule.stretch, 0.0f, 1.0f) * (2 * rng.value01() - 1);
        const float leanTo = 6.2831853f * rng.value01(), lean = glm::radians(rule.tilt * rng.value01());
        const vec3 scale(c.size, c.size * stretch, c.size);
        // Read from the last step back: a point is scaled, leaned about a level axis, turned by
        // yaw and then moved into place.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), c.position);
        m = glm::rotate(m, glm::radians(c.yaw), vec3(0, 1, 0));
        m = glm::rotate(m, lean, vec3(std::cos(leanTo), 0, std::sin(leanTo)));
        // Taken before the scaling, so it holds rotation alone; dividing the normal by scale below
        // then keeps it square to a stretched surface.
        const glm::mat3 turn(m);
        m = glm::scale(m, scale);
        shape.clear();
        shapeIndices.clear();
        ScatterShapes::build(rule.prototype, rng, main, second, coarse, shape, shapeIndices);
        const auto offset = static_cast<std::uint32_t>(mesh->vertices.size());
        for (LodMesh::Vertex v : shape) {
            const vec3 p = vec3(m * glm::vec4(v.px, v.py, v.pz, 1));
            const vec3 n = glm::normalize(turn * (vec3(v.nx, v.ny, v.nz) / scale));
            v.px = p.x, v.py = p.y, v.pz = p.z, v.nx = n.x, v.ny = n.y, v.nz = n.z;
            lo = glm::min(lo, p), hi = glm::max(hi, p);
            mesh->vertices.push_back(v);
        }
        for (std::uint32_t i : shapeIndices) mesh->indices.push_back(offset + i);
    };
    for (std::vector<int>& members : byChunk) {
        // Empty chunks are left out, and chunks and ranges are pushed together at the end, so
        // their indices still match.
        if (members.empty()) continue;
        // Farthest-reaching copies first: each level draws a leading run of the chunk's fine copies
        // (near levels) or of its coarse ones (far levels).
        auto reach = [&](int k) { return rules_[static_cast<size_t>(copies_[static_cast<size_t>(k)].rule)]->drawDistance; };
        std::stable_sort(members.begin(), members.end(), [&](int a, int b) { return reach(a) > reach(b); });
        // emit widens these bounds, so they are reset for each chunk and cover its fine and coarse
        // copies alike.
        lo = vec3(1e30f), hi = vec3(-1e30f);
        std::vector<LodMesh::Range> levels(kLevels);
        for (bool coarse : {false, true}) {
            const auto first = static_cast<std::uint32_t>(mesh->indices.size());
            const int from = coarse ? kCoarseLevel : 0, to = coarse ? kLevels : kCoarseLevel;
            for (int level = from; level < to; ++level) levels[static_cast<size_t>(level)] = {first, 0};
            for (int k : members) {
                // The members are sorted by reach, so the first that falls short ends the run.
                // With lodDistance 40, a copy reaching 60 has a fine version for levels 0 and 1
                // and no coarse one, which would need more than 80.
                if (reach(k) <= levelStart(from, mesh->lodDistance)) break;
                emit(k, coarse);
                // Stretches each level that still shows this copy up to the current end. A copy
                // reaching 200 counts for levels 2 and 3 (from 80 and 160) but not for level 4
                // (from 320).
                for (int level = from; level < to; ++level)
                    if (reach(k) > levelStart(level, mesh->lodDistance))
                        levels[static_cast<size_t>(level)].count = static_cast<std::uint32_t>(mesh->indices.size()) - first;
            }
        }
        mesh->chunks.push_back({0.5f * (lo + hi), 0.5f * glm::distance(lo, hi), hi.y});
        for (int level = 0; level < kLevels; ++level) mesh->ranges[static_cast<size_t>(level)].push_back(levels[static_cast<size_t>(level)]);
    }
    mesh_ = std::move(mesh);
    return mesh_;
}

}  // namespace hunt
