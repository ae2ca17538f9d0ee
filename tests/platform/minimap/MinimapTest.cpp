/*
 * Places a player and some stags in a scene, runs engine frames and compares the minimap's marker
 * list with points worked out by hand. The first test also checks the camera the map drives and
 * what remains when the map's root is switched off. The second shows that the tags set on the
 * component decide what appears. Markers are read only after a frame, since the map fills them
 * while the engine runs.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/render/Camera.h"

namespace hunt::test {
namespace {

TEST(MinimapView, MarksThePlayerAndTheStagsInRangeNorthUpAndKeepsItsCameraAbove) {
    registerGameTypes();
    Engine engine;
    GameObject* player = engine.scene().create("Player");
    player->setTag("Player");
    player->transform().setLocalPosition({100, 0, 100});
    auto stag = [&](vec3 p) {
        GameObject* s = engine.scene().create("Stag");
        s->setTag("Enemy");
        s->transform().setLocalPosition(p);
        return s;
    };
    // The player sits at the map's centre, (1000 + 100, 100 + 100) = (1100, 200), and 60 units
    // span 100 pixels. This stag is 30 units east, so 50 pixels right, at x 1150; the next is 60
    // north, so 100 pixels up, at y 100.
    GameObject* east = stag({130, 0, 100});   // half way to the right edge
    GameObject* north = stag({100, 0, 160});  // on the top edge
    stag({100, 0, 161});                      // just outside
    GameObject* root = engine.scene().create("Minimap");
    auto* map = root->addComponent<Minimap>();
    map->follow = "Player";
    map->markerTags = {"Enemy"};
    map->range = 60;
    map->rect = {1000, 100, 200, 200};
    GameObject* viewObject = engine.scene().create("MinimapCamera", root);
    auto* cam = viewObject->addComponent<Camera>();
    map->view = viewObject;
    engine.frame(1.0 / 60);

    const auto& m = map->markers();
    // The player and two stags: the third stag is 61 units away, beyond the range of 60, while one
    // at exactly 60 still counts.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_TRUE(m[0].player);
    EXPECT_EQ(m[0].point, vec2(1100, 200));
    EXPECT_EQ(m[1].object.get(), east);
    EXPECT_EQ(m[1].point, vec2(1150, 200));
    EXPECT_EQ(m[2].object.get(), north);
    EXPECT_EQ(m[2].point, vec2(1100, 100));
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 60);
    EXPECT_NEAR(viewObject->transform().forward().y, -1, 1e-5f);
    EXPECT_EQ(viewObject->transform().position(), vec3(100, 120, 100));

    // Switched off as one object: no callbacks, the view camera goes with it.
    root->setActive(false);
    player->transform().setLocalPosition({0, 0, 0});
    engine.frame(1.0 / 60);
    // The camera object is a child of the root, so it is inactive in the hierarchy once the root
    // is.
    EXPECT_FALSE(viewObject->activeInHierarchy());
    EXPECT_EQ(map->markers()[0].point, vec2(1100, 200));
}

// What to follow and mark comes from content: a minimap told nothing follows no tag the game uses.
TEST(MinimapView, FollowsAndMarksOnlyTheTagsItIsGiven) {
    registerGameTypes();
    Engine engine;
    engine.scene().create("Player")->setTag("Player");
    engine.scene().create("Stag")->setTag("Enemy");
    auto* map = engine.scene().create("Minimap")->addComponent<Minimap>();
    engine.frame(1.0 / 60);
    EXPECT_TRUE(map->markers().empty());

    map->follow = "Enemy";
    engine.frame(1.0 / 60);
    // The stag is now the followed object and the only marker; the object tagged Player gets none,
    // as markerTags is still unset.
    ASSERT_EQ(map->markers().size(), 1u);
    EXPECT_EQ(map->markers()[0].object.get(), GameObject::findWithTag("Enemy"));
}

}  // namespace
}  // namespace hunt::test
