#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/render/ContactShadow.h"
#include "platform/terrain/Heightfield.h"
#include "platform/terrain/Terrain.h"

using namespace hunt;

namespace {

// Ground rising `riseX` units per unit along +x and `riseZ` along +z, with a gentle swell (so that
// the shadow has to follow more than a plane), under a stag standing on it, turned by `yaw`.
struct Slope {
    float riseX, riseZ, swell, yaw;
};

class ContactShadowOnSlope : public ::testing::TestWithParam<Slope> {
protected:
    Engine engine;
    Terrain* terrain = nullptr;

    void SetUp() override {
        const Slope s = GetParam();
        GameObject* ground = engine.scene().create("Ground");
        ground->transform().setPosition(vec3(10, 2, -4));
        terrain = ground->addComponent<Terrain>();
        Heightfield field(65, 65, 64, 64);
        for (int j = 0; j < field.rows(); ++j)
            for (int i = 0; i < field.columns(); ++i) {
                const glm::vec3 p = field.point(i, j);
                field.setSample(i, j, s.riseX * p.x + s.riseZ * p.z + s.swell * std::sin(p.x * 0.3f) * std::cos(p.z * 0.25f));
            }
        terrain->setHeightfield(std::move(field));
    }
};

}  // namespace

// A stag's shadow (0.55 across, twice that along its body) lies on the slope under its feet: the
// middle and every point of its rim sit just above the ground there, within a few centimetres,
// whichever way the stag faces; and it stays under the stag, not where its origin would put it
// on level ground.
TEST_P(ContactShadowOnSlope, TheStagsShadowLiesOnTheGroundUnderIt) {
    const Slope s = GetParam();
    GameObject* stag = engine.scene().create("Stag");
    const vec3 feet(13, 0, -1);
    stag->transform().setPosition(vec3(feet.x, terrain->heightAt(feet) + 0.05f, feet.z));
    stag->transform().setRotation(glm::angleAxis(glm::radians(s.yaw), vec3(0, 1, 0)));
    ContactShadow* shadow = stag->addComponent<ContactShadow>();
    shadow->radius = 0.55f;
    shadow->stretch = 2;
    glm::mat4 disc;
    ASSERT_TRUE(shadow->place(stag->transform().localToWorld(), {terrain}, disc));
    for (int k = -1; k < 16; ++k) {
        const float t = 6.2831853f * static_cast<float>(k) / 16;
        const glm::vec3 local = k < 0 ? glm::vec3(0) : glm::vec3(std::cos(t), 0, std::sin(t));
        const glm::vec3 p = glm::vec3(disc * glm::vec4(local, 1));
        SCOPED_TRACE(k < 0 ? std::string("the middle") : "rim point " + std::to_string(k));
        EXPECT_NEAR(p.y - terrain->heightAt(p), ContactShadow::kLift, 0.05f);
    }
    const glm::vec3 middle(disc[3]);
    EXPECT_NEAR(glm::distance(glm::vec2(middle.x, middle.z), glm::vec2(feet.x, feet.z)), 0, 0.05f);
    // Its long axis runs along the stag's body.
    const glm::vec3 along(disc[2]), forward = stag->transform().forward();
    EXPECT_NEAR(glm::length(glm::vec2(along.x, along.z)), 1.1f, 0.01f);
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(along.x, along.z)), glm::normalize(glm::vec2(forward.x, forward.z))), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, ContactShadowOnSlope,
                         ::testing::Values(Slope{0, 0, 0, 0}, Slope{0.4f, 0, 0, 0}, Slope{0.3f, -0.5f, 0, 35},
                                           Slope{-0.6f, 0.2f, 0.4f, 120}, Slope{0.15f, 0.35f, 0.6f, 250}));

// Where no ground lies under it (the showroom's floor is a box, a wolf hunt's a plane), the shadow
// lies level at the object's own height; with no radius or no strength there is nothing to draw.
TEST(ContactShadow, OffTheGroundItLiesLevelAtTheObjectAndEmptyOnesAreNotDrawn) {
    Engine engine;
    GameObject* ground = engine.scene().create("Ground");
    Terrain* terrain = ground->addComponent<Terrain>();
    terrain->setHeightfield(Heightfield(9, 9, 16, 16));  // reaches 8 units either way of the origin
    GameObject* thing = engine.scene().create("Thing");
    thing->transform().setPosition(vec3(30, 1.5f, 0));
    ContactShadow* shadow = thing->addComponent<ContactShadow>();
    glm::mat4 disc;
    ASSERT_TRUE(shadow->place(thing->transform().localToWorld(), {terrain}, disc));
    EXPECT_NEAR(disc[3].y, 1.5f + ContactShadow::kLift, 1e-4f);
    EXPECT_NEAR(disc[1].y, 1, 1e-4f) << "level";
    shadow->radius = 0;
    EXPECT_FALSE(shadow->place(thing->transform().localToWorld(), {terrain}, disc));
    shadow->radius = 1;
    shadow->strength = 0;
    EXPECT_FALSE(shadow->place(thing->transform().localToWorld(), {terrain}, disc));
}
