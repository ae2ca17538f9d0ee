// The four hunting areas' terrains in the shipped hunt scene, in process and headless: the collider,
// the drawn mesh and the navigation mesh all follow the one heightfield; every start, spawn and
// target point stands on it and can be walked to; nothing walks off the playable ground; the
// scattered plants and rocks leave those points and the ways between them open.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/PlayerController.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/terrain/ScatterRule.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainScatter.h"
#include "platform/ui/UiSystem.h"
#include "platform/terrain/TerrainTestSupport.h"
#include "progress/GameMaster.h"

namespace hunt {
namespace {

struct Area {
    const char* name;
    char letter;
    int level;  // the first level of the area
};

constexpr float kPlayable = 70;  // units from an area's middle to the edge of its playable ground

class TerrainAreas : public ::testing::TestWithParam<Area> {
protected:
    std::unique_ptr<Content> content;
    std::unique_ptr<PrefsStore> prefs = PrefsStore::openInMemory();
    std::unique_ptr<Engine> engine;
    Terrain* terrain = nullptr;
    vec3 middle{0};

    void SetUp() override {
        registerGameTypes();
        std::vector<ContentError> errors;
        content = Content::open(defaultContentDir(), "scenes.json", errors);
        ASSERT_NE(content, nullptr) << (errors.empty() ? "content" : errors.front().text());
        PlayerPrefs::bind(prefs.get());
        engine = std::make_unique<Engine>();
        engine->addSystem(std::make_unique<InputSystem>());
        engine->addSystem(std::make_unique<UiSystem>(*engine));
        addRuntimeSystems(*engine, defaultContentDir());
        content->install(*engine);
        GameMaster::LevelNo = GetParam().level;
        std::string error;
        ASSERT_TRUE(engine->loadSceneNow(2, error)) << error;
        engine->frame(1.0 / 60);
        GameObject* ground = GameObject::find(std::string(GetParam().name) + "Ground");
        ASSERT_NE(ground, nullptr);
        terrain = ground->getComponent<Terrain>();
        ASSERT_NE(terrain, nullptr);
        middle = ground->transform().position();
    }
    void TearDown() override {
        engine.reset();
        PlayerPrefs::bind(nullptr);
    }
    NavWorld& nav() { return NavSystem::of(*engine)->world(); }

    // The height of the terrain's own collider under a point, or none.
    std::optional<float> colliderHeight(float x, float z) {
        for (const RaycastHit& hit : Physics::raycastAll({x, 300, z}, {0, -1, 0}, 600, false))
            if (hit.gameObject == terrain->gameObject()) return hit.point.y;
        return std::nullopt;
    }
    // The height of the finest drawn mesh under a point, or none.
    std::optional<float> drawnHeight(float x, float z) {
        const auto mesh = terrain->lodMesh();
        auto vertex = [&](std::uint32_t i) {
            const LodMesh::Vertex& v = mesh->vertices[i];
            return middle + glm::vec3(v.px, v.py, v.pz);
        };
        for (const LodMesh::Range& r : mesh->ranges[0])
            if (auto h = terraintest::heightOn(mesh->indices, r.first, r.count, vertex, x, z)) return h;
        return std::nullopt;
    }
    std::vector<GameObject*> points(const std::string& group) {
        std::vector<GameObject*> out;
        if (GameObject* g = GameObject::find(group))
            for (GameObject* c : g->transform().children()) out.push_back(c);
        return out;
    }
};

TEST_P(TerrainAreas, ColliderDrawnMeshAndNavmeshFollowTheOneHeightfield) {
    int onNavmesh = 0, samples = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (float dz = -kPlayable + 2; dz <= kPlayable - 2; dz += 6.5f)
        for (float dx = -kPlayable + 2; dx <= kPlayable - 2; dx += 6.5f) {
            const float x = middle.x + dx, z = middle.z + dz;
            const float h = terrain->heightAt({x, 0, z});
            lowest = std::min(lowest, h), highest = std::max(highest, h);
            ++samples;
            const auto collider = colliderHeight(x, z);
            ASSERT_TRUE(collider.has_value()) << "no collider at " << dx << "," << dz;
            EXPECT_NEAR(*collider, h, 0.02f) << "collider at " << dx << "," << dz;
            const auto drawn = drawnHeight(x, z);
            ASSERT_TRUE(drawn.has_value()) << "nothing drawn at " << dx << "," << dz;
            EXPECT_NEAR(*drawn, h, 0.01f) << "drawn at " << dx << "," << dz;
            // Where the navmesh covers the point (not cut out round an obstacle), it lies on the ground
            // within what its voxels can tell: a cell's height (0.1), the height detail's error (0.25)
            // and what its samples 2.4 apart miss of a gully's bottom (0.25), and the rise of the slope
            // across a cell (0.4 wide).
            glm::vec3 p;
            if (nav().findNearestPoint({x, h + 0.5f, z}, &p) && std::hypot(p.x - x, p.z - z) < 0.05f) {
                ++onNavmesh;
                float slope = 0;
                for (const vec2& d : {vec2(0), vec2(0.5f, 0), vec2(-0.5f, 0), vec2(0, 0.5f), vec2(0, -0.5f)})
                    slope = std::max(slope, terrain->slopeAt({x + d.x, 0, z + d.y}));
                const float tolerance = 0.6f + 0.4f * std::tan(glm::radians(slope));
                EXPECT_NEAR(p.y, h, tolerance) << "navmesh at " << dx << "," << dz;
            }
        }
    EXPECT_GT(onNavmesh, samples * 3 / 4) << "most of the playable ground is walkable";
    EXPECT_GT(highest - lowest, 2.0f) << "the ground has relief";
}

TEST_P(TerrainAreas, StartSpawnAndTargetPointsStandOnTheGroundAndCanBeWalkedTo) {
    const char l = GetParam().letter;
    GameObject* start = GameObject::find(std::string(GetParam().name) + "Pos");
    ASSERT_NE(start, nullptr);
    std::vector<GameObject*> all = {start};
    for (GameObject* p : points(std::string(GetParam().name) + "Spawnpoints")) all.push_back(p);
    for (GameObject* p : points(std::string(GetParam().name) + "Targets")) all.push_back(p);
    ASSERT_EQ(all.size(), 16u) << l;
    const vec3 from = start->transform().position();
    for (GameObject* p : all) {
        const vec3 at = p->transform().position();
        EXPECT_NEAR(at.y, terrain->heightAt(at), 0.05f) << p->name() << " stands on the surface";
        EXPECT_LT(terrain->slopeAt(at), 35.0f) << p->name() << " is on walkable ground";
        EXPECT_TRUE(nav().reachable(from, at)) << p->name() << " can be walked to from the start";
    }
}

TEST_P(TerrainAreas, ScatteredPlantsLeaveEveryPointClearAndEverySpawnPointReachableFromTheStartAndEachTarget) {
    const std::string name = GetParam().name;
    GameObject* plants = GameObject::find(name + "Plants");
    ASSERT_NE(plants, nullptr);
    const auto* scatter = plants->getComponent<TerrainScatter>();
    ASSERT_NE(scatter, nullptr);
    GameObject* start = GameObject::find(name + "Pos");
    ASSERT_NE(start, nullptr);
    const std::vector<GameObject*> spawns = points(name + "Spawnpoints"), targets = points(name + "Targets");
    std::vector<GameObject*> all = {start};
    all.insert(all.end(), spawns.begin(), spawns.end());
    all.insert(all.end(), targets.begin(), targets.end());
    const vec3 origin = plants->transform().position();
    int blocking = 0, undergrowth = 0;
    for (const TerrainScatter::Copy& c : scatter->copies()) {
        const float radius = scatter->blockRadius(c);
        (radius > 0 ? blocking : undergrowth) += 1;
        for (GameObject* p : all) {
            const vec3 d = p->transform().position() - (origin + c.position);
            // A stag or the player (radius 0.4) stands on every point with room to turn.
            EXPECT_GT(glm::length(vec2(d.x, d.z)), radius + (radius > 0 ? 2.0f : 0.5f))
                << scatter->rules()[static_cast<size_t>(c.rule)]->gameObject()->name() << " on " << p->name();
        }
    }
    EXPECT_GT(blocking, 20) << "trunks and rocks";
    EXPECT_GT(undergrowth, 100);
    // The trunks and rocks are solid: a level ray at one strikes the plants' collider.
    int struck = 0, tried = 0;
    for (const TerrainScatter::Copy& c : scatter->copies()) {
        if (scatter->blockRadius(c) <= 0 || tried >= 10) continue;
        ++tried;
        const vec3 foot = origin + c.position + vec3(0, 0.8f, 0);
        for (const RaycastHit& hit : Physics::raycastAll(foot - vec3(5, 0, 0), {1, 0, 0}, 5, false))
            if (hit.gameObject == plants) {
                ++struck;
                break;
            }
    }
    EXPECT_EQ(struck, tried);
    // Stags walk from spawn points to targets and back; the player walks from the start.
    for (GameObject* s : spawns) {
        EXPECT_TRUE(nav().reachable(start->transform().position(), s->transform().position())) << s->name() << " from the start";
        for (GameObject* t : targets)
            EXPECT_TRUE(nav().reachable(t->transform().position(), s->transform().position())) << s->name() << " from " << t->name();
    }
}

TEST_P(TerrainAreas, NeitherThePlayerNorAStagLeavesThePlayableGround) {
    GameObject* player = GameObject::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* walker = player->getComponent<PlayerController>();
    ASSERT_NE(walker, nullptr);
    // Walk at the edge for ten seconds, facing out, in each of the four directions; a stag is sent
    // past the rim at the same time.
    int stagsWalkedOut = 0;
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.0f * side;
        const vec3 out(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)));
        const vec3 across = glm::cross(out, vec3(0, 1, 0));
        // A stretch of the edge with no tree or rock in the way.
        vec3 from = middle + out * (kPlayable - 8);
        for (float shift : {0.0f, 8.0f, -8.0f, 16.0f, -16.0f, 24.0f, -24.0f}) {
            const vec3 p = middle + out * (kPlayable - 8) + across * shift;
            bool clear = true;
            for (const RaycastHit& hit : Physics::raycastAll({p.x, terrain->heightAt(p) + 1.0f, p.z}, out, 12, false))
                clear = clear && (hit.gameObject == terrain->gameObject() || hit.distance > 8);
            if (clear) {
                from = p;
                break;
            }
        }
        player->transform().setPosition({from.x, terrain->heightAt(from), from.z});
        player->transform().setRotation(glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0)));
        const vec3 stagFrom = from + across * 3.0f;
        const int stag = nav().addAgent({stagFrom.x, terrain->heightAt(stagFrom), stagFrom.z});
        ASSERT_NE(stag, NavWorld::kNoAgent);
        const vec3 beyond = stagFrom + out * 25.0f;
        EXPECT_TRUE(nav().setDestination(stag, {beyond.x, terrain->heightAt(beyond), beyond.z})) << "side " << side;
        for (int f = 0; f < 600; ++f) {
            walker->move({0, 0, 1});
            engine->frame(1.0 / 60);
        }
        const vec3 at = player->transform().position();
        EXPECT_LT(glm::dot(at - middle, out), kPlayable + 8) << "side " << side << ": stopped at the rim";
        EXPECT_LT(at.y - terrain->heightAt(from), 8.0f) << "side " << side << ": too steep to climb far";
        EXPECT_NEAR(at.y, terrain->heightAt(at), 0.5f) << "side " << side << ": on the ground";
        EXPECT_GT(glm::dot(at - from, out), 4.0f) << "side " << side << ": it walked up to the rim";
        const vec3 stagAt = nav().position(stag);
        EXPECT_LT(glm::dot(stagAt - middle, out), kPlayable + 6) << "side " << side << ": the stag stays inside";
        stagsWalkedOut += glm::dot(stagAt - stagFrom, out) > 2.0f;
        nav().removeAgent(stag);
    }
    EXPECT_GE(stagsWalkedOut, 3) << "stags went as far towards the rim as they could";
}

INSTANTIATE_TEST_SUITE_P(Areas, TerrainAreas,
                         ::testing::Values(Area{"Jungle", 'J', 1}, Area{"Desert", 'D', 7}, Area{"Mountain", 'M', 13},
                                           Area{"Snow", 'S', 19}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hunt
