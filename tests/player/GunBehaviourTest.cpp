#include "player/RifleFixture.h"

#include "hunt/DeathStag.h"
#include "platform/kit/Health.h"
#include "platform/physics/BoxCollider.h"
#include "player/Hit_Body.h"

namespace hunt::test {
namespace {

using Rifle = RifleFixture;

TEST_F(Rifle, HeldTriggerWhileZoomedFiresOncePerAcceptedTriggerWithAShellGoneTwoSecondsLater) {
    frames(1);
    zoomIn();
    hold("Fire1", true);
    frames(60);
    hold("Fire1", false);
    const int shots = spawns["GoodBullet"];
    EXPECT_GE(shots, 8);
    EXPECT_LE(shots, 9);
    EXPECT_EQ(spawns["Shell"], shots);
    EXPECT_EQ(spawns["Muzzle"], shots);
    // The last shell is thrown at most a second ago: none has gone before its 2 s are up.
    frames(30);
    EXPECT_LT(removals["Shell"], shots);
    frames(100);
    EXPECT_EQ(removals["Shell"], shots);
    EXPECT_EQ(removals["Muzzle"], shots);
}

TEST_F(Rifle, HeldTriggerWithoutTheScopeOnlyAnimates) {
    frames(1);
    hold("Fire1", true);
    frames(30);
    EXPECT_TRUE(animator->getBool("shoot"));
    EXPECT_EQ(spawns["GoodBullet"] + spawns["Shell"] + spawns["Muzzle"], 0);
    EXPECT_EQ(plays, 0);
    hold("Fire1", false);
    frames(1);
    EXPECT_FALSE(animator->getBool("shoot"));
}

TEST_F(Rifle, FirstPressAfterALongIdleFiresInItsOwnFrame) {
    frames(1);
    zoomIn();
    frames(600);
    hold("Fire1", true);
    frames(1);
    EXPECT_EQ(spawns["GoodBullet"], 1);
}

TEST_F(Rifle, WhileTimeStandsStillTheTriggerAndTheScopeButtonDoNothing) {
    frames(1);
    zoomIn();
    frames(30);
    Time::setTimeScale(0);
    hold("Fire1", true);
    frames(30);
    hold("Fire1", false);
    press("Fire3");
    EXPECT_EQ(spawns["GoodBullet"] + spawns["Shell"] + spawns["Muzzle"], 0);
    EXPECT_TRUE(gun->Zooming);
    EXPECT_FALSE(animator->getBool("shoot"));
    Time::setTimeScale(1);
    hold("Fire1", true);
    frames(1);
    EXPECT_EQ(spawns["GoodBullet"], 1) << "the idle time before the stop still counts";
}

TEST_F(Rifle, ShotSoundsOnlyWhenSoundOnIsExactlyTrue) {
    struct Case {
        const char* value;  // nullptr: never written
        int plays;
    };
    for (const Case c : {Case{"True", 1}, Case{"False", 0}, Case{"true", 0}, Case{nullptr, 0}}) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        TearDown();
        spawns.clear();
        plays = 0;
        SetUp();
        if (c.value) PlayerPrefs::SetString("SoundOn", c.value);
        frames(1);
        zoomIn();
        frames(10);
        hold("Fire1", true);
        frames(1);
        EXPECT_EQ(spawns["GoodBullet"], 1);
        EXPECT_EQ(plays, c.plays);
    }
}

TEST_F(Rifle, ScopeTogglesGlideTheViewHideTheGunViewAndTheMinimap) {
    frames(1);
    zoomIn();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_FALSE(minimap->activeSelf());
    EXPECT_FALSE(gunView->enabled);
    EXPECT_TRUE(animator->getBool("zoom"));
    // About 5 % of the gap per frame: after the two toggle frames 60 → about 56.
    EXPECT_NEAR(mainCamera->fieldOfView, 60 - 40 * (1 - 0.95f * 0.95f), 0.2f);
    frames(180);
    EXPECT_NEAR(mainCamera->fieldOfView, 20, 0.1f);
    press("Fire3");
    EXPECT_TRUE(minimap->activeSelf());
    EXPECT_TRUE(gunView->enabled);
    frames(180);
    EXPECT_NEAR(mainCamera->fieldOfView, 60, 0.1f);
}

TEST_F(Rifle, DisabledNormalCameraLeavesTheViewAloneAndDrawsNothing) {
    frames(1);
    mainCamera->enabled = false;
    zoomIn();
    frames(30);
    EXPECT_TRUE(gun->Zooming);
    EXPECT_FALSE(minimap->activeSelf());
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 60);
    EXPECT_FALSE(animator->getBool("zoom"));
    EXPECT_TRUE(gunView->enabled);
    EXPECT_TRUE(gui->drawList().empty());
}

// The crosshair and the scope keep their shape at every screen shape: both sides scale as the
// height does, about the middle of the screen. At the layout's own shape (16:10) that is the
// scaled GUI: twice the size and place at 2560 by 1600.
TEST_F(Rifle, PicturesKeepTheirShapeAndScaleWithTheScreensHeight) {
    struct Case {
        const char* shape;
        int width, height;
    };
    for (const Case c : {Case{"16:10", 1280, 800}, Case{"16:10 doubled", 2560, 1600}, Case{"16:9", 1920, 1080},
                         Case{"20:9", 2400, 1080}, Case{"4:3", 1024, 768}}) {
        SCOPED_TRACE(c.shape);
        const float s = static_cast<float>(c.height) / 800;
        const float left = (static_cast<float>(c.width) - 1280 * s) / 2;  // where the layout's x = 0 falls
        gui->setScreenSize(c.width, c.height);
        gun->Zooming = false;
        frames(1);
        ASSERT_EQ(gui->drawList().size(), 1u);
        const GuiDrawItem& cross = gui->drawList()[0];
        EXPECT_EQ(cross.texture, "textures/crosshair.png");
        EXPECT_EQ(cross.depth, 100);
        EXPECT_FLOAT_EQ(cross.rect.width, cross.rect.height) << "a square crosshair stays square";
        EXPECT_FLOAT_EQ(cross.rect.height, 80 * s);
        EXPECT_NEAR(cross.rect.x, left + 600 * s, 1e-3);
        EXPECT_NEAR(cross.rect.y, 360 * s, 1e-3);
        EXPECT_NEAR(cross.rect.x + cross.rect.width / 2, c.width / 2.0f, 1e-3) << "in the middle of the screen";
        gun->Zooming = true;
        frames(1);
        ASSERT_EQ(gui->drawList().size(), 1u);
        const GuiDrawItem& scope = gui->drawList()[0];
        EXPECT_EQ(scope.texture, "textures/scope.png");
        EXPECT_FLOAT_EQ(scope.rect.height, static_cast<float>(c.height)) << "the lens spans the screen's height";
        EXPECT_FLOAT_EQ(scope.rect.width / scope.rect.height, 1280.0f / 800) << "the picture keeps its shape";
        EXPECT_NEAR(scope.rect.x + scope.rect.width / 2, c.width / 2.0f, 1e-3);
    }
    gui->setScreenSize(2560, 1600);
    frames(1);
    EXPECT_EQ(gui->drawList()[0].rect, (Rect{0, 0, 2560, 1600}));
}

TEST_F(Rifle, MirrorsThePlayersMovementFlagsIntoTheAnimator) {
    frames(1);
    input->next().axisOverrides["Vertical"] = 1;
    input->next().axisOverrides["Mouse X"] = 0.5f;
    frames(2);
    EXPECT_TRUE(animator->getBool("walk"));
    EXPECT_TRUE(animator->getBool("aim"));
    EXPECT_FALSE(animator->getBool("aimY"));
}

TEST_F(Rifle, AScriptedAimAndTriggerBringsDownAStagAndTheCountDrops) {
    scenes.addTemplate("Fallen", [](Engine& e) { return e.scene().create("Fallen"); });
    GameObject* stag = make("Stag", "Enemy");
    stag->transform().setLocalPosition({0, 0.2f, 30});  // body centre at the height of the shot
    stag->addComponent<Rigidbody>()->isKinematic = true;
    stag->addComponent<DeathStag>();
    auto* health = stag->addComponent<Health>();
    health->deadBodies = {"Fallen", "Fallen", "Fallen"};
    auto* box = stag->addComponent<BoxCollider>();
    box->center = {0, 1.3f, 0};
    box->size = {0.75f, 0.8f, 1.8f};
    stag->addComponent<Hit_Body>();
    const ObjectRef stagRef = stag->ref();
    frames(1);
    zoomIn();
    hold("Fire1", true);
    int frame = 0;
    while (!GameObject::findGameObjectsWithTag("Enemy").empty() && frame < 120) frames(1), ++frame;
    EXPECT_TRUE(GameObject::findGameObjectsWithTag("Enemy").empty());
    EXPECT_EQ(spawns["Fallen"], 1);
    // 25 hit points, 10 a body hit: the third shot fells it (a fourth may already be on its way:
    // a shot takes 7 frames over the 30 units, the trigger comes back every 7).
    EXPECT_GE(spawns["GoodBullet"], 3);
    EXPECT_LE(spawns["GoodBullet"], 4);
    EXPECT_FALSE(stagRef.alive());
}

}  // namespace
}  // namespace hunt::test
