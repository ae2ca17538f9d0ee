#include "player/RifleFixture.h"

#include "platform/kit/Health.h"
#include "platform/kit/Projectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/ScreenScale.h"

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

struct ShotSound {
    const char* value;  // nullptr: never written
    int plays;
};
void PrintTo(const ShotSound& c, std::ostream* os) {
    *os << "SoundOn " << (c.value ? c.value : "missing");
}
struct RifleShotSound : RifleFixture, ::testing::WithParamInterface<ShotSound> {};

TEST_P(RifleShotSound, OnlyWhenSoundOnIsExactlyTrue) {
    const ShotSound c = GetParam();
    if (c.value) PlayerPrefs::SetString("SoundOn", c.value);
    frames(1);
    zoomIn();
    frames(10);
    hold("Fire1", true);
    frames(1);
    EXPECT_EQ(spawns["GoodBullet"], 1);
    EXPECT_EQ(plays, c.plays);
}

INSTANTIATE_TEST_SUITE_P(Rifle, RifleShotSound,
                         ::testing::Values(ShotSound{"True", 1}, ShotSound{"False", 0}, ShotSound{"true", 0}, ShotSound{nullptr, 0}),
                         [](const ::testing::TestParamInfo<ShotSound>& i) {
                             return i.param.value ? std::string("SoundOn_") + i.param.value : std::string("SoundOnUnset");
                         });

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
    // A shipped stag 30 units ahead, its body box centred at the height of the shot.
    GameObject* stag = spawn("DesertSTAG");
    const float shotHeight = named("BulletSpawn")->transform().position().y;
    stag->transform().setPosition({0, shotHeight - stag->getComponent<BoxCollider>()->center.y, 30});
    const Health* health = stag->getComponent<Health>();
    const int hitPoints = health->hitPoints;
    const std::vector<std::string> deadBodies = health->deadBodies;
    const ObjectRef stagRef = stag->ref();
    frames(1);
    zoomIn();
    hold("Fire1", true);
    int frame = 0, damage = 0;
    while (!GameObject::findGameObjectsWithTag("Enemy").empty() && frame < 120) {
        frames(1), ++frame;
        if (const GameObject* shot = damage ? nullptr : GameObject::find("GoodBullet")) damage = shot->getComponent<Projectile>()->damage;
    }
    EXPECT_TRUE(GameObject::findGameObjectsWithTag("Enemy").empty());
    int fallen = 0;
    for (const std::string& body : deadBodies) fallen += spawns[body];
    EXPECT_EQ(fallen, 1);
    // A body hit takes the bullet's damage: the shot that uses up the hit points fells it (one more
    // may already be on its way: a shot takes 7 frames over the 30 units, the trigger comes back
    // every 7).
    ASSERT_GT(damage, 0);
    const int fellingShot = (hitPoints + damage - 1) / damage;
    EXPECT_GE(fellingShot, 2) << "a single shot proves nothing of the count";
    EXPECT_GE(spawns["GoodBullet"], fellingShot);
    EXPECT_LE(spawns["GoodBullet"], fellingShot + 1);
    EXPECT_FALSE(stagRef.alive());
}

// The pictures of this frame's GUI pass, by file.
std::vector<std::string> pictures(const GuiSystem& gui) {
    std::vector<std::string> out;
    for (const GuiDrawItem& d : gui.drawList()) out.push_back(d.texture);
    return out;
}

bool drawn(const GuiSystem& gui, const std::string& texture, Rect* rect = nullptr) {
    for (const GuiDrawItem& d : gui.drawList())
        if (d.texture == texture) {
            if (rect) *rect = d.rect;
            return true;
        }
    return false;
}

// The flash is seen round the scope's rim for flashTime (three frames at 60 a second, well under
// 0.1 s), over the scope picture and with its rectangle; the Muzzle object still goes after 1 s.
TEST_F(Rifle, AShotFlashesRoundTheScopeBrieflyAndItsMuzzleObjectGoesAfterASecond) {
    gun->flashText = "textures/scope_flash.png";
    frames(1);
    zoomIn();
    frames(30);
    EXPECT_FALSE(drawn(*gui, gun->flashText)) << "no flash before a shot";
    hold("Fire1", true);
    frames(1);
    hold("Fire1", false);
    ASSERT_EQ(spawns["Muzzle"], 1);
    int flashFrames = 1;
    ASSERT_TRUE(drawn(*gui, gun->flashText)) << "in the shot's own frame";
    const std::vector<std::string> order = pictures(*gui);
    EXPECT_EQ(order.front(), "textures/scope.png") << "the flash lies over the scope picture";
    Rect flash;
    drawn(*gui, gun->flashText, &flash);
    EXPECT_EQ(flash, gun->ZoomR);
    for (int i = 0; i < 10; ++i) {
        frames(1);
        flashFrames += drawn(*gui, gun->flashText) ? 1 : 0;
    }
    EXPECT_EQ(flashFrames, 3) << "0.05 s";
    EXPECT_LT(flashFrames / 60.0, 0.1);
    // The Muzzle object: removed in the first frame at or after 1 s past its first frame.
    int frame = 11;
    while (removals["Muzzle"] == 0 && frame < 200) frames(1), ++frame;
    EXPECT_NEAR(frame / 60.0, 1.0, 2.5 / 60);
}

// A shot that strikes an animal's body zone shows the hit marker at the crosshair, one that
// strikes its head zone the head marker instead; each for hitMarkerTime.
TEST_F(Rifle, AHitShowsItsMarkerAtTheCrosshairAndAHeadHitItsOwn) {
    gun->hitMarkerText = "textures/hit_marker.png";
    gun->headMarkerText = "textures/head_marker.png";
    gun->hitMarkerR = {608, 368, 64, 64};
    for (bool head : {false, true}) {
        SCOPED_TRACE(head ? "head" : "body");
        GameObject* target = make(head ? "Head" : "Body");
        target->transform().setLocalPosition({0, 1.5f, 20});
        if (head) {
            target->addComponent<SphereCollider>()->radius = 0.3f;
            target->addComponent<Hit_Head>();
        } else {
            target->addComponent<BoxCollider>()->size = {0.75f, 0.8f, 1.8f};
            target->addComponent<Hit_Body>();
        }
        frames(1);
        if (!gun->Zooming) zoomIn();
        frames(20);
        hold("Fire1", true);
        frames(1);
        hold("Fire1", false);
        const std::string& mine = head ? gun->headMarkerText : gun->hitMarkerText;
        const std::string& other = head ? gun->hitMarkerText : gun->headMarkerText;
        int frame = 0;
        while (!drawn(*gui, mine) && frame < 30) frames(1), ++frame;
        Rect at;
        ASSERT_TRUE(drawn(*gui, mine, &at)) << "a shot takes 5 frames over the 20 units";
        EXPECT_EQ(at, gun->hitMarkerR);
        EXPECT_FALSE(drawn(*gui, other));
        frames(static_cast<int>(gun->hitMarkerTime * 60) + 1);
        EXPECT_FALSE(drawn(*gui, mine)) << "gone after hitMarkerTime";
        GameObject::destroy(target);
    }
}

}  // namespace
}  // namespace hunt::test
