/*
 * On scene load, picks the crowd's focus object, collects ground and obstacles from the active
 * objects into one NavGeometry and hands it to the NavSystem to bake. The focus is set before the
 * check for ground, so it follows the scene even when nothing is baked. A failed bake is reported
 * as a log event and does not stop the load.
 */
#include "platform/nav/NavSceneBaker.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/nav/NavFocus.h"
#include "platform/nav/NavGroundSource.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavObstacleSource.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"

namespace hunt {

NavSceneBaker::NavSceneBaker(Engine& engine, std::string cacheDir) : engine_(engine), cacheDir_(std::move(cacheDir)) {}

NavGeometry NavSceneBaker::gather(const Scene& scene) {
    NavGeometry geometry;
    for (const GameObject* o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        // A component is taken as the first kind it matches, but an object may contribute through
        // several components.
        for (const auto& c : o->components()) {
            if (const auto* s = dynamic_cast<const NavSurface*>(c.get())) {
                // One cell per 4 units of the longer side, rounded down: a 10 by 10 surface gets 2
                // cells a side, and a 2000 unit one stops at 256.
                const int cells = std::clamp(static_cast<int>(std::max(s->size.x, s->size.y) / 4), 1, 256);
                geometry.addGroundPatch(o->transform().position(), s->size.x, s->size.y, cells);
            } else if (const auto* ground = dynamic_cast<const NavGroundSource*>(c.get())) {
                ground->addNavGround(geometry);
            } else if (const auto* obstacles = dynamic_cast<const NavObstacleSource*>(c.get())) {
                obstacles->addNavObstacles(geometry);
            } else if (const auto* ob = dynamic_cast<const NavObstacle*>(c.get())) {
                const vec3 p = o->transform().position();
                const vec3 scale = o->transform().lossyScale();
                if (ob->shape == "cylinder") {
                    // A cylinder has a single radius, so the larger horizontal scale is used:
                    // radius 0.5 at scale (2, 1, 3) becomes 1.5.
                    geometry.cylinders.push_back({p, ob->radius * std::max(scale.x, scale.z), ob->height * scale.y});
                } else {
                    const vec3 half = ob->size * scale * 0.5f;
                    // The object's position is the foot of the obstacle while NavBox wants its
                    // centre, hence the lift by half the scaled height.
                    geometry.boxes.push_back({p + vec3(0, half.y, 0), half, o->transform().eulerAngles().y});
                }
            }
        }
    }
    return geometry;
}

const GameObject* NavSceneBaker::focusOf(const Scene& scene) {
    for (const GameObject* o : scene.objects())
        if (!o->removed() && o->activeInHierarchy() && o->getComponent<NavFocus>()) return o;
    return nullptr;
}

void NavSceneBaker::sceneLoaded() {
    NavSystem* nav = NavSystem::of(engine_);
    if (!nav) return;
    nav->setFocusObject(focusOf(engine_.scene()));
    const NavGeometry geometry = gather(engine_.scene());
    if (geometry.indices.empty()) return;  // a scene without walkable ground has no navigation

    std::string cachePath;
    if (!cacheDir_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cacheDir_, ec);
        // The hash of geometry and settings is part of the name, so changed inputs look for a
        // different file. If the directory cannot be made, the path stays empty and the bake runs
        // without a cache.
        if (!ec) cachePath = cacheDir_ + "/navmesh-" + std::to_string(NavWorld::contentHash(geometry, settings_)) + ".bin";
    }
    const auto begin = std::chrono::steady_clock::now();
    std::string error;
    if (!nav->bake(geometry, settings_, cachePath, &error)) engine_.emit("log", {{"text", "navmesh: " + error}});
    // Covers the bake call alone, not gathering or hashing; a scene that returns early keeps the
    // previous figure.
    lastBakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace hunt
