// The classic screens end to end: through the binary from the title into the first wolf hunt, and
// in process on the shipped content, a first hunt won with the rifle opening the second level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/HuntProcess.h"
#include "classic/GameMaster1.h"
#include "classic/LevelCompeletedOrGameOver.h"
#include "classic/WolfRoam.h"
#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/PlayerController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"
#include "player/CameraFollow.h"
#include "player/GunBehaviour.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::HuntProcess;

// Returns the first object with this name, or null when the state has none, so a caller checks
// before it dereferences. The pointer leads into the state's own array and is good only while that
// json lives unchanged.
const json* objectNamed(const json& state, const std::string& name) {
    for (const json& o : state["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST(ScenarioClassic, TapsOnPlayAndTheFirstLevelReachTheFirstWolfHuntWithThreeWolvesAtTheirPoints) {
    HuntProcess p;
    // The second tap, (310, 360), lies one 160-pixel column left of (470, 360), the middle of the
    // tile where the level select draws level 2. The half second between the taps gives the first
    // one's scene time to load.
    p.write("taps.jsonl", "{\"at\":0.5,\"tap\":[640,375]}\n{\"at\":1,\"tap\":[310,360]}\n");
    const auto r = p.run({"--classic", "--headless", "--seconds", "1.5", "--script", p.path("taps.jsonl"), "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    std::vector<int> scenes;
    std::vector<json> spawns;
    for (const json& l : lines) {
        if (l["event"] == "scene") scenes.push_back(l["index"]);
        if (l["event"] == "spawn") spawns.push_back(l);
    }
    // Comparing the whole list also rules out a scene that loads twice or an extra one on the way.
    EXPECT_EQ(scenes, (std::vector<int>{0, 1, 2}));
    const json& state = lines.back();
    EXPECT_EQ(state["scene"]["name"], "WolfHunt1");
    ASSERT_EQ(spawns.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spawns[i]["template"], "Wolf_Walk");
        // The i-th spawn in trace order is matched with spawnpoint_(i+1), so the order of spawning
        // is checked along with the places.
        const json* point = objectNamed(state, "spawnpoint_" + std::to_string(i + 1));
        ASSERT_NE(point, nullptr);
        // Only x and z are compared, so a wolf may stand higher or lower than its point.
        for (int k : {0, 2}) EXPECT_NEAR(spawns[i]["pos"][k].get<double>(), (*point)["pos"][k].get<double>(), 1e-3);
    }
    int wolves = 0;
    for (const json& o : state["objects"]) wolves += o["tag"] == "wolf";
    EXPECT_EQ(wolves, 3);
    EXPECT_EQ(state["timeScale"], 1);
}

// The shipped classic content on a headless engine, driven only through the named controls.
struct ClassicRun : ::testing::Test {
    // Members are destroyed in reverse order, which would leave the engine until after the content
    // installed in it. TearDown therefore resets it by hand first.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Content> content;
    std::unique_ptr<PrefsStore> prefs;
    // Borrowed: the engine owns both systems, so these two pointers are dead once TearDown has
    // reset it.
    InputSystem* input = nullptr;
    GuiSystem* gui = nullptr;

    // The type registry's statics, the preferences binding and the time scale belong to the
    // process, not to the fixture, so they are set anew for each test. Without that, a test ending
    // on a results screen would hand its time scale of 0 to the next one. The in-memory store
    // starts each test with no level unlocked.
    void SetUp() override {
        registerGameTypes();
        TypeRegistry::instance().resetStatics();
        std::vector<ContentError> errors;
        content = Content::open(defaultContentDir(), "classic/scenes.json", errors);
        // The message tests for an empty list first, because front() on an empty vector is
        // undefined.
        ASSERT_NE(content, nullptr) << (errors.empty() ? "content" : errors.front().text());
        engine = std::make_unique<Engine>();
        input = engine->addSystem(std::make_unique<InputSystem>());
        engine->addSystem(std::make_unique<UiSystem>(*engine));
        addRuntimeSystems(*engine, defaultContentDir());
        gui = GuiSystem::of(*engine);
        // Taps and the expected rectangles in these tests are pixels of this 1280x800 screen.
        gui->setScreenSize(1280, 800);
        content->install(*engine);
        prefs = PrefsStore::openInMemory();
        PlayerPrefs::bind(prefs.get());
        Time::setTimeScale(1);
    }
    // The global binding is a raw pointer to the store this fixture owns, so it is cleared before
    // the store goes.
    void TearDown() override {
        PlayerPrefs::bind(nullptr);
        engine.reset();
    }
    // Each call advances a fixed 1/60 s whatever the real clock does, so a loop of 60 * 10 frames
    // is ten seconds of engine time.
    void frame() { engine->frame(1.0 / 60); }
    // A tap takes three frames: finger down, finger up, and one with no touch, so that the Ended
    // touch isn't seen again by later frames.
    void tap(float x, float y) {
        input->next().touches = {Touch{1, vec2(x, y), Touch::Phase::Began}};
        frame();
        input->next().touches = {Touch{1, vec2(x, y), Touch::Phase::Ended}};
        frame();
        input->next().touches.clear();
        frame();
    }
    // Both the texture and the exact rectangle must match. The list is read as it stands, so a
    // frame has to run after a scene change before asking.
    bool drew(const std::string& texture, const Rect& at) const {
        for (const GuiDrawItem& d : gui->drawList())
            if (d.texture == texture && d.rect == at) return true;
        return false;
    }
    // Turns the view toward the nearest wolf's body with "Mouse X" and "Mouse Y"; true when it lies on it.
    bool aimAtNearestWolf() {
        GameObject* player = GameObject::findWithTag("Player");
        GameObject* spawn = GameObject::find("BulletSpawn");
        GameObject* eye = GameObject::find("MainCamera");
        GameObject* target = nullptr;
        float best = 1e9f;
        for (GameObject* w : GameObject::findGameObjectsWithTag("wolf")) {
            const float d = glm::length(w->transform().position() - player->transform().position());
            if (d < best) best = d, target = w;
        }
        if (!target || !spawn || !eye) return false;
        // The direction starts at the bullet's spawn point and not at the eye, since that is where
        // the shot leaves from. It ends 0.75 above the wolf's origin, in the body.
        const vec3 to = glm::normalize(target->transform().position() + vec3(0, 0.75f, 0) - spawn->transform().position());
        const vec3 f = eye->transform().forward();
        const float yawError = glm::degrees(std::atan2(to.x, to.z) - std::atan2(f.x, f.z));
        // The difference of two atan2 angles can reach almost 360 degrees either way, so one
        // correction is enough to get the short way round: 350 becomes -10 and -200 becomes 160.
        const float wrapped = yawError > 180 ? yawError - 360 : (yawError < -180 ? yawError + 360 : yawError);
        const float pitchError = glm::degrees(std::asin(to.y) - std::asin(f.y));
        // This is the turn a full axis value gives in one frame. With a lookSpeed of 120 it is 2
        // degrees: an error of 10 clamps to a full 1, while an error of 1 gives 0.5 and is closed
        // in that frame.
        const float perFrame = player->getComponent<PlayerController>()->lookSpeed / 60;
        input->next().axisOverrides["Mouse X"] = std::clamp(wrapped / perFrame, -1.0f, 1.0f);
        input->next().axisOverrides["Mouse Y"] = std::clamp(pitchError / perFrame, -1.0f, 1.0f);
        // The answer describes the view before the axes just set take effect; the caller's next
        // frame still applies that last small correction.
        return std::abs(wrapped) < 0.4f && std::abs(pitchError) < 0.4f;
    }
};

TEST_F(ClassicRun, WinningTheFirstHuntWithTheRifleWritesL2AndOpensTheSecondLevel) {
    std::string error;
    ASSERT_TRUE(engine->loadSceneNow(2, error)) << error;
    frame();
    ASSERT_EQ(GameObject::findGameObjectsWithTag("wolf").size(), 3u);
    // The scope goes on first: the rifle only fires while zoomed.
    input->next().buttonOverrides["Fire3"] = true;
    frame();
    input->next().buttonOverrides.erase("Fire3");
    int frames = 0;
    // The limit is 3600 frames, one minute of engine time. The nearest wolf is chosen again on
    // each pass, so the aim moves on by itself once one falls.
    while (!GameObject::findGameObjectsWithTag("wolf").empty() && frames++ < 60 * 60) {
        // The trigger is released whenever the aim is off, so no shot is spent while the view is
        // still swinging to the next wolf.
        const bool onTarget = aimAtNearestWolf();
        if (onTarget)
            input->next().buttonOverrides["Fire1"] = true;
        else
            input->next().buttonOverrides.erase("Fire1");
        frame();
    }
    input->next().buttonOverrides.clear();
    input->next().axisOverrides.clear();
    ASSERT_TRUE(GameObject::findGameObjectsWithTag("wolf").empty()) << "wolves left after " << frames << " frames";
    frame();
    auto* results = GameObject::find("WolfHunt")->getComponent<LevelCompeletedOrGameOver>();
    EXPECT_TRUE(results->Complt);
    EXPECT_EQ(PlayerPrefs::GetInt("L2"), 1);
    // Engine frames go on while the time scale is 0, which is why the taps below still reach the
    // completed screen.
    EXPECT_EQ(Time::timeScale(), 0);
    // Main menu on the completed screen, then play: the select shows level 2's button, not its lock.
    tap(results->mainMenuR1.x + 10, results->mainMenuR1.y + 10);
    ASSERT_EQ(SceneManager::activeSceneIndex(), 0);
    tap(640, 375);
    ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
    frame();
    EXPECT_TRUE(drew("textures/classic/level2.png", Rect{410, 300, 120, 120}));
    EXPECT_FALSE(drew("textures/classic/lock.png", Rect{410, 300, 120, 120}));
    // Level 3's lock, one column to the right, shows that a single win opens a single level, and
    // that the check above looks for a texture which is really drawn.
    EXPECT_TRUE(drew("textures/classic/lock.png", Rect{570, 300, 120, 120}));
}

// Counts the copies made of one template.
struct SpawnCounter : EventSink {
    std::string resource;
    int count = 0;
    explicit SpawnCounter(std::string r) : resource(std::move(r)) {}
    void event(std::string_view name, std::span<const EventField> f) override {
        // The name is tested first, so the first field is read as a string for spawn events alone;
        // std::get would throw on a field of another type.
        if (name == "spawn" && std::get<std::string>(f[0].value) == resource) ++count;
    }
};

// The pause dialog, the quit dialog and a results screen stop time. With the scope on and a wolf
// in the sights, the trigger and the scope button then do nothing: no shot waits in the air to
// kill the wolf once the hunt goes on, and the scope and the aim viewpoint stay as they were.
TEST_F(ClassicRun, WhileTimeStandsStillTheRifleNeitherFiresNorTogglesTheScope) {
    // Each pass loads the hunt afresh, zooms, gets a wolf in the sights, stops time in its own way
    // and then works both buttons.
    enum class Stop { Pause, QuitDialog, Results };
    for (Stop stop : {Stop::Pause, Stop::QuitDialog, Stop::Results}) {
        SCOPED_TRACE(stop == Stop::Pause ? "pause" : stop == Stop::QuitDialog ? "quit dialog" : "results");
        Time::setTimeScale(1);
        std::string error;
        ASSERT_TRUE(engine->loadSceneNow(2, error)) << error;
        frame();
        // Looked up again in every pass, because the load has replaced the objects of the pass
        // before.
        auto* gun = GameObject::find("Rifle")->getComponent<GunBehaviour>();
        auto* follow = GameObject::find("MainCamera")->getComponent<CameraFollow>();
        GameObject* hud = GameObject::find("WolfHunt");
        auto* overlay = hud->getComponent<GameMaster1>();
        auto* results = hud->getComponent<LevelCompeletedOrGameOver>();
        input->next().buttonOverrides["Fire3"] = true;
        frame();
        input->next().buttonOverrides.erase("Fire3");
        int frames = 0;
        while (!aimAtNearestWolf() && frames++ < 60 * 10) frame();
        // With the axes released the view stays on the wolf, so a shot that did slip out would
        // have something to hit.
        input->next().axisOverrides.clear();
        ASSERT_TRUE(gun->Zooming && follow->aim);
        // The button that ends the stop: Resume on the pause dialog, No on the quit dialog. The
        // results pass doesn't use it.
        const Rect resume = stop == Stop::Pause ? overlay->ResumeR : overlay->noR;
        if (stop == Stop::Pause) tap(overlay->pauseR.x + 10, overlay->pauseR.y + 10);
        if (stop == Stop::QuitDialog) {
            input->next().keys.insert("Escape");
            frame();
            input->next().keys.erase("Escape");
        }
        // A healthR width below zero is what brings up the results screen here.
        if (stop == Stop::Results) results->healthR.width = -1;
        frame();
        ASSERT_EQ(Time::timeScale(), 0);

        // Added once time has stopped, so earlier shots don't count. The engine is given the
        // address of a local: keep to EXPECT until removeSink, as a failing ASSERT would return
        // early and leave it a dangling pointer.
        SpawnCounter shots("GoodBullet");
        engine->addSink(&shots);
        input->next().buttonOverrides["Fire1"] = true;
        for (int i = 0; i < 30; ++i) frame();
        input->next().buttonOverrides.erase("Fire1");
        frame();
        input->next().buttonOverrides["Fire3"] = true;
        frame();
        input->next().buttonOverrides.erase("Fire3");
        frame();
        EXPECT_EQ(shots.count, 0);
        EXPECT_TRUE(gun->Zooming);
        EXPECT_TRUE(follow->aim) << "the aim viewpoint keeps step with the scope";
        if (stop != Stop::Results) {
            tap(resume.x + 10, resume.y + 10);
            EXPECT_EQ(Time::timeScale(), 1);
            // One second of running time lets a bullet held back by the stop reach the wolf in the
            // sights; three wolves left means there was none.
            for (int i = 0; i < 60; ++i) frame();
            EXPECT_EQ(GameObject::findGameObjectsWithTag("wolf").size(), 3u);
        }
        engine->removeSink(&shots);
    }
}

TEST_F(ClassicRun, TenWolvesRoamTheNavmeshNearTheirSpawnPoints) {
    std::string error;
    ASSERT_TRUE(engine->loadSceneNow(6, error)) << error;
    frame();
    const auto wolves = GameObject::findGameObjectsWithTag("wolf");
    ASSERT_EQ(wolves.size(), 10u);
    std::vector<vec3> start;
    for (GameObject* w : wolves) start.push_back(w->transform().position());
    for (int i = 0; i < 60 * 10; ++i) frame();
    int moved = 0;
    for (size_t i = 0; i < wolves.size(); ++i) {
        const vec3 now = wolves[i]->transform().position();
        const float range = wolves[i]->getComponent<WolfRoam>()->range;
        // The height is multiplied away, so walking up or down a slope doesn't count as distance
        // roamed.
        const vec3 flat = (now - start[i]) * vec3(1, 0, 1);
        EXPECT_LE(glm::length(flat), range + 1) << "wolf " << i;
        moved += glm::length(flat) > 2;
    }
    // Two of the ten may be within 2 units of their start at this moment, since a roaming wolf can
    // come back.
    EXPECT_GE(moved, 8) << "wolves walk off from where they appeared";
}

}  // namespace
}  // namespace hunt
