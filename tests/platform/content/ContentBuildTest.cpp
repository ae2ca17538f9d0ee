/*
 * Loads a small content folder, written out by the fixture, into an Engine and checks the objects
 * that result. The scene text, a template it copies and a second template it never uses are string
 * constants, and the expected values in the tests are read off them. Setup opens the content,
 * installs it and loads scene 0, so a test starts with a built scene and looks at hierarchy, field
 * values, references and the order of awake calls. The later tests instantiate templates at run
 * time and load scenes again from the same Content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentTestTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/EventSink.h"
#include "platform/core/MathUtil.h"

using namespace hunt;
using hunt::test::ContentFolder;
using hunt::test::CtProbe;
using hunt::test::CtTarget;

namespace {

// "@Hole" and "@Spark" name objects inside the template, so they must lead into whichever copy is
// made, even when its root is renamed. "@Hidden" is not part of the template and has to be looked
// up in the scene that receives the copy.
const char* const kHole = R"({"name": "Hole", "tag": "Decal", "position": [0, 5, 0], "scale": [2, 2, 2],
  "components": [{"type": "CtTarget", "speed": 1, "label": "from template"}],
  "children": [{"name": "Spark", "position": [0, 1, 0],
                "components": [{"type": "CtProbe", "target": "@Hole", "targetComp": "@Hole",
                                "targets": ["@Spark", "@Hidden"], "onClick": "@Hole:CtTarget.Fire"}]}]})";

// Instanced by no scene: its open reference is only met (or not) where it is instantiated.
const char* const kLoose = R"({"name": "Loose", "components": [{"type": "CtProbe", "target": "@Nowhere"}]})";

// Root refers to Hidden and Child before either appears in the text, so references can be filled
// in only once the objects exist. The label "@literal" has the look of a reference but sits in a
// string field and must stay plain text. The Hole instance repeats CtTarget to override one field
// and adds a CtProbe the template's root lacks.
const char* const kMain = R"({"objects": [
  {"name": "Root", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "CtProbe", "flag": true, "count": -7, "speed": 2.5, "label": "@literal",
                   "size": [3, 4], "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": [1, 0.5, 0],
                   "area": [10, 20, 30, 40], "target": "@Hidden", "targetComp": "@Root/Child",
                   "anyBehaviour": "@Root/Child", "targets": ["@Hidden", null, "@Child:CtTarget"],
                   "words": ["a", "b"], "weights": [0.5, 2], "onClick": "@Root/Child:CtTarget.Fire",
                   "onDone": ["@Hidden:CtTarget.Fire", null], "spawn": "Hole"}],
   "children": [{"name": "Child", "position": [0, 0, 1], "components": [{"type": "CtTarget", "speed": 4}]}]},
  {"name": "Hidden", "active": false, "components": [{"type": "CtTarget"}],
   "children": [{"name": "Deep", "components": [{"type": "CtProbe", "target": "@Root"}]}]},
  {"template": "Hole", "name": "Hole1", "position": [10, 0, 0],
   "components": [{"type": "CtTarget", "speed": 9},
                  {"type": "CtProbe", "label": "added", "target": "@Hole1/Extra"}],
   "children": [{"name": "Extra"}]}
]})";

// Keeps the name of every event, but text from "text" fields alone, which is where log messages
// are found.
struct EventLog : EventSink {
    std::vector<std::string> names;
    std::vector<std::string> texts;
    void event(std::string_view name, std::span<const EventField> fields) override {
        names.emplace_back(name);
        for (const auto& f : fields)
            if (f.key == "text") texts.push_back(std::get<std::string>(f.value));
    }
};

void expectNear(vec3 got, vec3 want) { EXPECT_LT(glm::distance(got, want), 1e-4f) << got.x << " " << got.y << " " << got.z; }

// The order of the members matters: the content is destroyed before the engine, and the awake log,
// which components write to through a global pointer, outlives both.
struct ContentBuild : ::testing::Test {
    ContentFolder folder;
    std::vector<std::string> awakeLog;
    EventLog events;
    Engine engine;
    std::unique_ptr<Content> content;

    void SetUp() override {
        test::registerContentTestTypes();
        // The log is hooked up before the scene loads, so the awake calls of that first load are
        // recorded too.
        test::g_awakeLog = &awakeLog;
        // Scene 2 is listed before scene 0 and there is no scene 1, so a test can tell file order,
        // list position and index apart.
        folder.write("scenes.json", R"({"scenes": [{"index": 2, "name": "Other", "file": "scenes/other.json"},
                                                   {"index": 0, "name": "Main", "file": "scenes/main.json"}]})");
        folder.write("templates.json", R"({"templates": {"Hole": "templates/hole.json", "Loose": "templates/loose.json"}})");
        folder.write("settings.json", "{}");
        folder.write("templates/hole.json", kHole);
        folder.write("templates/loose.json", kLoose);
        folder.write("scenes/main.json", kMain);
        folder.write("scenes/other.json", R"({"objects": [{"name": "Lonely"}]})");
        std::vector<ContentError> errors;
        content = Content::open(folder.dir(), "scenes.json", errors);
        // Each content error becomes a failure of its own, so a broken file shows its messages
        // before the null check ends the setup.
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        ASSERT_NE(content, nullptr);
        content->install(engine);
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(0, error)) << error;
        // The sink joins after the load, so the event counts in the tests start from nothing.
        engine.addSink(&events);
    }
    void TearDown() override {
        engine.removeSink(&events);
        // The global pointer would otherwise keep pointing at a log that dies with this fixture.
        test::g_awakeLog = nullptr;
    }
    // The first object of that name, active or not.
    GameObject* named(std::string_view name) const {
        for (GameObject* o : const_cast<Engine&>(engine).scene().objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (GameObject* o : const_cast<Engine&>(engine).scene().objects()) out.push_back(o->name());
        return out;
    }
};

}  // namespace

TEST_F(ContentBuild, ObjectsAreMadeInFileOrderUnderTheirParents) {
    // Depth first: an object is followed by its children before its next sibling. The template's
    // Spark comes before Extra, which the instance adds.
    const std::vector<std::string> expected = {"Root", "Child", "Hidden", "Deep", "Hole1", "Spark", "Extra"};
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(named("Child")->transform().parent(), named("Root"));
    EXPECT_EQ(named("Deep")->transform().parent(), named("Hidden"));
    EXPECT_EQ(named("Root")->transform().parent(), nullptr);
    // A copy's own children come first, then those the instance appends.
    const auto& kids = named("Hole1")->transform().children();
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0]->name(), "Spark");
    EXPECT_EQ(kids[1]->name(), "Extra");
    EXPECT_EQ(named("Root")->tag(), "Player");
}

TEST_F(ContentBuild, PositionRotationAndScaleAreLocal) {
    const Transform& root = named("Root")->transform();
    expectNear(root.position(), {1, 2, 3});
    expectNear(root.localScale(), {2, 2, 2});
    expectNear(root.forward(), {1, 0, 0});  // 90 degrees about Y turns +Z to +X
    // (0, 0, 1) under the parent: scaled by 2, turned onto +X, moved to the parent.
    expectNear(named("Child")->transform().position(), {3, 2, 3});
}

TEST_F(ContentBuild, FieldsOfEveryKindAreSet) {
    const auto* p = named("Root")->getComponent<CtProbe>();
    ASSERT_NE(p, nullptr);
    const auto* childTarget = named("Child")->getComponent<CtTarget>();
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "@literal");
    EXPECT_EQ(p->size, vec2(3, 4));
    EXPECT_EQ(p->offset, vec3(1, 2, 3));
    // A quaternion and its negative stand for the same rotation, so the absolute dot product is
    // compared with 1 and not the components.
    EXPECT_GT(std::abs(glm::dot(p->turn, eulerToQuat({0, 90, 0}))), 1 - 1e-6f);
    // Three numbers were given for the colour; the alpha is filled in as 1.
    EXPECT_EQ(p->tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(p->area, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(p->spawn.resource, "Hole");
    // References, the inactive object's included.
    EXPECT_EQ(p->target.get(), named("Hidden"));
    EXPECT_EQ(p->targetComp.get(), childTarget);
    EXPECT_EQ(p->anyBehaviour.get(), childTarget);  // a field of a base type takes the derived component
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), named("Hidden"));
    // A null in a list keeps its slot as an empty reference, so the entries after it do not shift.
    EXPECT_TRUE(p->targets[1].empty());
    // Written as "@Child:CtTarget", but this is a list of objects, so the entry yields the object
    // that carries the component.
    EXPECT_EQ(p->targets[2].get(), named("Child"));
    EXPECT_EQ(p->onClick, (HandlerLink{named("Child")->ref(), "CtTarget", "Fire"}));
    ASSERT_EQ(p->onDone.size(), 2u);
    EXPECT_EQ(p->onDone[0], (HandlerLink{named("Hidden")->ref(), "CtTarget", "Fire"}));
    EXPECT_EQ(p->onDone[1], HandlerLink{});
    EXPECT_FLOAT_EQ(named("Child")->getComponent<CtTarget>()->speed, 4);
}

TEST_F(ContentBuild, ActivationIsSetAfterFieldsAndAwakeComesLastInCreationOrder) {
    EXPECT_FALSE(named("Hidden")->activeSelf());
    // Deep is active by its own flag and is off just because its parent is, so the two answers
    // differ.
    EXPECT_TRUE(named("Deep")->activeSelf());
    EXPECT_FALSE(named("Deep")->activeInHierarchy());
    const auto* deep = named("Deep")->getComponent<CtProbe>();
    EXPECT_TRUE(deep->sawTarget);          // its fields were set before awake
    EXPECT_EQ(deep->inactiveCalls, 1);     // it was switched off with its parent
    // Hidden and Deep are in the list, so being inactive does not keep a component from waking.
    // Extra has no component and leaves no entry, and the CtTarget from the template wakes before
    // the CtProbe added by the instance.
    const std::vector<std::string> expected = {"Root:CtProbe",   "Child:CtTarget", "Hidden:CtTarget", "Deep:CtProbe",
                                               "Hole1:CtTarget", "Hole1:CtProbe",  "Spark:CtProbe"};
    EXPECT_EQ(awakeLog, expected);
}

TEST_F(ContentBuild, TemplateInstanceTakesItsOverrides) {
    GameObject* hole = named("Hole1");
    EXPECT_EQ(hole->tag(), "Decal");                      // kept from the template
    expectNear(hole->transform().localPosition(), {10, 0, 0});  // overridden
    expectNear(hole->transform().localScale(), {2, 2, 2});      // kept
    // Naming a component type the template already has changes that component: speed goes from 1
    // to 9 and the label, not mentioned, survives.
    const auto* t = hole->getComponent<CtTarget>();
    EXPECT_FLOAT_EQ(t->speed, 9);                 // the overridden field
    EXPECT_EQ(t->label, "from template");         // the others stay
    const auto* added = hole->getComponent<CtProbe>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->label, "added");
    // An instance may refer to its own added child by path under its new name, "@Hole1/Extra".
    EXPECT_EQ(added->target.get(), named("Extra"));
    // The template's own references point into the copy, renamed root included; the open one into the scene.
    const auto* spark = named("Spark")->getComponent<CtProbe>();
    EXPECT_EQ(spark->target.get(), hole);
    EXPECT_EQ(spark->targetComp.get(), t);
    ASSERT_EQ(spark->targets.size(), 2u);
    EXPECT_EQ(spark->targets[0].get(), named("Spark"));
    EXPECT_EQ(spark->targets[1].get(), named("Hidden"));
    EXPECT_EQ(spark->onClick.object.get(), hole);
}

TEST_F(ContentBuild, InstantiateMakesIndependentCopiesAtAPose) {
    const quat turn = eulerToQuat({0, 0, 90});
    // Loading the scene has already filled the log, so it is emptied to leave just the copies made
    // here.
    awakeLog.clear();
    GameObject* a = content->instantiate(engine, "Hole", {4, 0, -2}, turn);
    // The second copy goes through the core's static call, which finds its way to the same
    // content; the first asks the content directly.
    GameObject* b = GameObject::instantiate(Prefab{"Hole"}, {0, 0, 0}, quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Hole");
    // The template says (0, 5, 0), which must not be added to the requested position.
    expectNear(a->transform().position(), {4, 0, -2});  // the template's own position gives way to the pose
    EXPECT_GT(std::abs(glm::dot(a->transform().rotation(), turn)), 1 - 1e-6f);
    // (0, 1, 0) under the root: scaled by 2, turned 90 degrees about Z onto -X.
    GameObject* sparkA = a->transform().find("Spark");
    GameObject* sparkB = b->transform().find("Spark");
    ASSERT_TRUE(sparkA && sparkB);
    // The offset (0, 1, 0) becomes (0, 2, 0) by scale and (-2, 0, 0) by the turn; added to (4, 0,
    // -2) it gives (2, 0, -2).
    expectNear(sparkA->transform().position(), {2, 0, -2});
    // Each copy's references stay inside it; the open one finds the scene's (inactive) object.
    const auto* pa = sparkA->getComponent<CtProbe>();
    const auto* pb = sparkB->getComponent<CtProbe>();
    EXPECT_EQ(pa->target.get(), a);
    EXPECT_EQ(pb->target.get(), b);
    EXPECT_EQ(pa->targetComp.get(), a->getComponent<CtTarget>());
    EXPECT_EQ(pa->targets[0].get(), sparkA);
    EXPECT_EQ(pa->targets[1].get(), named("Hidden"));
    EXPECT_EQ(pb->onClick.object.get(), b);
    const std::vector<std::string> woken = {"Hole:CtTarget", "Spark:CtProbe", "Hole:CtTarget", "Spark:CtProbe"};
    EXPECT_EQ(awakeLog, woken);
    // Only the core's instantiate reports a spawn.
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "spawn"), 1);
    // An unknown template gives null instead of an empty object.
    EXPECT_EQ(content->instantiate(engine, "Nope", {}, quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(content->hasTemplate("Loose"));
    // Names must match exactly; a trailing space makes another name.
    EXPECT_FALSE(content->hasTemplate("Hole "));
}

// A reference that cannot be met does not stop the copy: the object is made, the field stays
// empty, and one log line names both the template file and the reference.
TEST_F(ContentBuild, AnOpenReferenceTheSceneLacksIsLoggedAndLeftEmpty) {
    GameObject* loose = content->instantiate(engine, "Loose", {}, quat(1, 0, 0, 0));
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->getComponent<CtProbe>()->target.empty());
    ASSERT_EQ(events.texts.size(), 1u);
    EXPECT_NE(events.texts[0].find("templates/loose.json"), std::string::npos) << events.texts[0];
    EXPECT_NE(events.texts[0].find("@Nowhere"), std::string::npos) << events.texts[0];
}

TEST_F(ContentBuild, TheListIsInIndexOrderAndEverySceneCanBeLoaded) {
    ASSERT_EQ(content->scenes().size(), 2u);
    EXPECT_EQ(content->scenes()[0].name, "Main");
    EXPECT_EQ(content->scenes()[1].index, 2);
    EXPECT_EQ(engine.sceneList().entries.size(), 2u);
    EXPECT_EQ(engine.sceneSource(), content.get());
    std::string error;
    // Scenes are loaded by index, so 2 works although the list has two entries. The old scene's
    // objects are gone afterwards.
    ASSERT_TRUE(engine.loadSceneNow(2, error)) << error;
    EXPECT_EQ(names(), std::vector<std::string>{"Lonely"});
    // Loading again builds afresh from the same checked content.
    ASSERT_TRUE(engine.loadSceneNow(0, error)) << error;
    EXPECT_EQ(named("Hole1")->getComponent<CtTarget>()->speed, 9);
    // An index that is not in the list is refused with false, and the error text names the index.
    EXPECT_FALSE(content->buildScene(engine, SceneEntry{7, "Seven", "scenes/seven.json"}, error));
    EXPECT_NE(error.find("7"), std::string::npos);
}
