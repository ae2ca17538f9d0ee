#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/anim/AnimPart.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ProceduralClip.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/kit/Health.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "player/Hit_Head.h"

using namespace hunt;

namespace {

// One animal template of the shipped content, with what the game and its hit zones rely on.
struct Animal {
    const char* resource;
    const char* model;                 // the model file every part draws from
    std::vector<std::string> clips;    // the Animation's, in order
    vec3 bodyBox, bodyBoxSize;         // the body collider on the root
    vec3 head;                         // the head's place below "Model"
    vec3 headZone;                     // its sphere's centre
    float headRadius;
    float lyingHeight;                 // a dead body's centre above the ground
};

void PrintTo(const Animal& a, std::ostream* os) { *os << a.resource; }

const std::vector<std::string> kStagClips = {"idle1", "walk", "run", "death", "hornAttack1"};

const Animal kAnimals[] = {
    {"JungleSTAG ", "models/jungle_stag.gltf", kStagClips, {0, 1.3f, 0}, {0.75f, 0.8f, 1.8f}, {0, 1.75f, 1}, {0, 0, 0.15f}, 0.3f, 0.38f},
    {"DesertSTAG", "models/desert_stag.gltf", kStagClips, {0, 1.3f, 0}, {0.75f, 0.8f, 1.8f}, {0, 1.75f, 1}, {0, 0, 0.15f}, 0.3f, 0.38f},
    {"MountSTAG", "models/mountain_stag.gltf", kStagClips, {0, 1.3f, 0}, {0.75f, 0.8f, 1.8f}, {0, 1.75f, 1}, {0, 0, 0.15f}, 0.3f, 0.38f},
    {"SnowStag", "models/snow_stag.gltf", {"idle1", "walk", "run", "death", "hornAttack2"}, {0, 1.3f, 0},
     {0.75f, 0.8f, 1.8f}, {0, 1.75f, 1}, {0, 0, 0.15f}, 0.3f, 0.38f},
    {"Wolf_Walk", "models/wolf.gltf", {"walk"}, {0, 0.75f, 0}, {0.45f, 0.45f, 1.15f}, {0, 1, 0.75f}, {0, 0, 0.1f}, 0.22f, 0.22f},
};

// The shipped content, opened once for every case.
class AnimalModel : public ::testing::TestWithParam<Animal> {
protected:
    static void SetUpTestSuite() {
        registerGameTypes();
        std::vector<ContentError> errors;
        content_ = Content::open(HUNT_SOURCE_CONTENT, "scenes.json", errors).release();
        for (const ContentError& e : errors) ADD_FAILURE() << e.text();
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(content_, nullptr);
        addRuntimeSystems(engine, HUNT_SOURCE_CONTENT);
        content_->install(engine);
    }
    GameObject* make(const std::string& resource) {
        GameObject* o = content_->instantiate(engine, resource, vec3(0), quat(1, 0, 0, 0));
        EXPECT_NE(o, nullptr) << resource;
        return o;
    }
    // The first object of that name below o, nearest first.
    static GameObject* below(GameObject* o, const std::string& name) {
        for (GameObject* c : o->transform().children())
            if (c->name() == name) return c;
        for (GameObject* c : o->transform().children())
            if (GameObject* found = below(c, name)) return found;
        return nullptr;
    }
    // Whether the body lies on its side: its up axis level with the ground, its centre that high.
    static void expectLying(GameObject* body, float height) {
        const vec3 up = body->transform().rotation() * vec3(0, 1, 0);
        EXPECT_LT(std::abs(up.y), 0.2f) << "the body's up axis points along the ground";
        EXPECT_NEAR(body->transform().position().y, height, 0.05f);
    }

    static Content* content_;
    Engine engine;
};

Content* AnimalModel::content_ = nullptr;

}  // namespace

// Every part the clips pose draws its mesh of the animal's model; the hit zones and clips are
// where the game looks for them.
TEST_P(AnimalModel, EveryPartDrawsItsModelAndTheHitZonesAndClipsAreInPlace) {
    const Animal& a = GetParam();
    GameObject* animal = make(a.resource);
    ASSERT_NE(animal, nullptr);
    const auto* animation = animal->getComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->clips, a.clips);
    const auto* box = animal->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, a.bodyBox);
    EXPECT_EQ(box->size, a.bodyBoxSize);

    for (size_t i = 0; i < kAnimPartCount; ++i) {
        const auto part = static_cast<AnimPart>(i);
        SCOPED_TRACE(animPartName(part));
        GameObject* o = animation->part(part);
        ASSERT_NE(o, nullptr);
        if (part == AnimPart::Model) continue;  // the root of the parts draws nothing itself
        const auto* mesh = o->getComponent<MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->model, a.model);
        EXPECT_EQ(ModelFile::check(HUNT_SOURCE_CONTENT, mesh->model, mesh->mesh), "");
    }
    GameObject* head = animation->part(AnimPart::Head);
    EXPECT_EQ(head->transform().parent(), animation->part(AnimPart::Model));
    EXPECT_EQ(head->transform().localPosition(), a.head);
    const auto* zone = head->getComponent<SphereCollider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->center, a.headZone);
    EXPECT_FLOAT_EQ(zone->radius, a.headRadius);
    EXPECT_NE(head->getComponent<Hit_Head>(), nullptr);
}

// Each dead body lies on its side on the ground, without a head zone; the death clip brings the
// living animal down the same way.
TEST_P(AnimalModel, DeadBodiesAndTheDeathClipLieOnTheirSide) {
    const Animal& a = GetParam();
    GameObject* animal = make(a.resource);
    ASSERT_NE(animal, nullptr);
    const auto* health = animal->getComponent<Health>();
    ASSERT_NE(health, nullptr);
    for (const std::string& dead : health->deadBodies) {
        SCOPED_TRACE(dead);
        GameObject* body = make(dead);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(below(body, "Body"), nullptr);
        // A stag's body falls from standing first (its FallPose); held still, it is down within a second.
        if (auto* rb = body->getComponent<Rigidbody>()) rb->isKinematic = true;
        for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
        expectLying(below(body, "Body"), a.lyingHeight);
        ASSERT_NE(below(body, "Head"), nullptr);
        EXPECT_EQ(below(body, "Head")->getComponent<Hit_Head>(), nullptr);
    }
    auto* animation = animal->getComponent<Animation>();
    if (std::find(a.clips.begin(), a.clips.end(), "death") == a.clips.end()) return;
    animation->play("death");
    for (int i = 0; i < 90; ++i) animation->step(1.0f / 60);
    expectLying(animation->part(AnimPart::Body), ProceduralClip::kDeathLie * a.bodyBox.y);
}

INSTANTIATE_TEST_SUITE_P(Shipped, AnimalModel, ::testing::ValuesIn(kAnimals), [](const auto& info) {
    std::string name = info.param.resource;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
});
