// The closed-form ray tests of boxes, spheres and capsules, held to their surfaces and to Bullet.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include "platform/physics/bullet/RayCaster.h"
#include "platform/physics/bullet/RayCollector.h"

namespace hunt::test {
namespace {

using bullet::RayCaster;

// Signed distance (negative inside) of a point in the shape's own space.
using Distance = float (*)(const btVector3&);

struct ShapeCase {
    const char* name;
    std::unique_ptr<btCollisionShape> (*make)();
    Distance distance;
    float reach;  // a radius that holds the whole shape
};

float boxDistance(const btVector3& p) {
    const btVector3 q = p.absolute() - btVector3(0.5f, 0.3f, 1.2f);
    const btVector3 outside(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
    return outside.length() + std::min(std::max({q.x(), q.y(), q.z()}), 0.0f);
}
float sphereDistance(const btVector3& p) { return p.length() - 0.4f; }
float capsuleDistance(const btVector3& p) {
    return (p - btVector3(0, std::clamp(p.y(), -0.7f, 0.7f), 0)).length() - 0.3f;
}

std::unique_ptr<btCollisionShape> box() {
    auto b = std::make_unique<btBoxShape>(btVector3(0.5f, 0.3f, 1.2f));
    b->setMargin(0.04f);
    return b;
}
std::unique_ptr<btCollisionShape> sphere() { return std::make_unique<btSphereShape>(0.4f); }
std::unique_ptr<btCollisionShape> capsule() { return std::make_unique<btCapsuleShape>(0.3f, 1.4f); }

// Bullet's answer for one segment against one placed shape.
bool bulletStrike(const btCollisionShape& shape, const btTransform& place, const btVector3& from, const btVector3& to,
                  float& fraction, btVector3& normal) {
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    object.setWorldTransform(place);
    bullet::RayCollector collector(-1);
    btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    btCollisionWorld::rayTestSingle(start, end, &object, &shape, place, collector);
    if (collector.hits.empty()) return false;
    fraction = collector.hits.front().fraction;
    normal = collector.hits.front().normal.normalized();
    return true;
}

btVector3 onSphere(std::mt19937& rng, float radius) {
    std::normal_distribution<float> n;
    btVector3 v(n(rng), n(rng), n(rng));
    return v.normalized() * radius;
}

class RayCasterShapes : public ::testing::TestWithParam<ShapeCase> {};

// Segments from outside toward points inside the shape, turned and moved: each enters exactly on
// the surface, is outside just before, and has the surface's outward normal there. Bullet's
// iterative cast agrees to within its own few centimetres (it stops iterating early), so shapes are sized and turned alike.
TEST_P(RayCasterShapes, EnterExactlyOnTheSurface) {
    const ShapeCase& c = GetParam();
    std::unique_ptr<btCollisionShape> shape = c.make();
    const btTransform place(btQuaternion(btVector3(0.3f, 1.0f, -0.2f).normalized(), 0.9f), btVector3(4.0f, 1.0f, -2.0f));
    const auto local = [&](const btVector3& world) { return c.distance(place.invXform(world)); };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(std::string(c.name) + " segment " + std::to_string(i));
        const btVector3 from = place.getOrigin() + onSphere(rng, c.reach * 3.0f);
        const btVector3 target = place * (btVector3(unit(rng), unit(rng), unit(rng)) * 0.2f);
        const btVector3 to = from + (target - from) * 2.0f;
        float ours = 0, theirs = 0;
        btVector3 normal, theirNormal;
        ASSERT_TRUE(RayCaster::strikeConvex(*shape, place, from, to, ours, normal));
        ASSERT_TRUE(bulletStrike(*shape, place, from, to, theirs, theirNormal));
        const btVector3 direction = (to - from).normalized();
        const btVector3 at = from + (to - from) * ours;
        EXPECT_NEAR(local(at), 0.0f, 1e-4f);
        EXPECT_GT(local(at - direction * 1e-3f), 0.0f);
        const float h = 1e-3f;
        const btVector3 gradient(local(at + btVector3(h, 0, 0)) - local(at - btVector3(h, 0, 0)),
                                 local(at + btVector3(0, h, 0)) - local(at - btVector3(0, h, 0)),
                                 local(at + btVector3(0, 0, h)) - local(at - btVector3(0, 0, h)));
        EXPECT_GT(normal.dot(gradient.normalized()), 0.99f);
        EXPECT_NEAR(normal.length(), 1.0f, 1e-4f);
        EXPECT_NEAR(ours * (to - from).length(), theirs * (to - from).length(), 0.05f);
    }
}

// Segments that stop short, pass by, or start inside strike nothing, as with Bullet.
TEST_P(RayCasterShapes, MissWhereBulletMisses) {
    const ShapeCase& c = GetParam();
    std::unique_ptr<btCollisionShape> shape = c.make();
    const btTransform place(btQuaternion(btVector3(1, 0, 0), 0.4f), btVector3(-3.0f, 2.0f, 5.0f));
    const btVector3 centre = place.getOrigin();
    const btVector3 side(0, 0, c.reach * 2.0f);
    struct Segment {
        const char* what;
        btVector3 from, to;
    } segments[] = {
        {"stops short", centre + btVector3(c.reach * 3, 0, 0), centre + btVector3(c.reach * 1.5f, 0, 0)},
        {"passes by", centre + side + btVector3(-5, 0, 0), centre + side + btVector3(5, 0, 0)},
        {"points away", centre + btVector3(c.reach * 2, 0, 0), centre + btVector3(c.reach * 6, 0, 0)},
        {"starts inside", centre + btVector3(0.05f, 0.02f, 0), centre + btVector3(5, 0, 0)},
    };
    for (const Segment& s : segments) {
        float fraction = 0;
        btVector3 normal;
        EXPECT_FALSE(RayCaster::strikeConvex(*shape, place, s.from, s.to, fraction, normal)) << c.name << ": " << s.what;
        EXPECT_FALSE(bulletStrike(*shape, place, s.from, s.to, fraction, normal)) << c.name << ": " << s.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayCasterShapes,
                         ::testing::Values(ShapeCase{"box", box, boxDistance, 1.4f},
                                           ShapeCase{"sphere", sphere, sphereDistance, 0.4f},
                                           ShapeCase{"capsule", capsule, capsuleDistance, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The end caps of a capsule: a segment along its axis enters at the tip of the cap.
TEST(RayCaster, CapsuleIsEnteredAtTheTipOfItsCap) {
    btCapsuleShape capsule(0.3f, 1.4f);  // tips at y = ±1.0
    const btTransform place(btQuaternion::getIdentity(), btVector3(0, 0, 0));
    float fraction = 0;
    btVector3 normal;
    ASSERT_TRUE(RayCaster::strikeConvex(capsule, place, btVector3(0, 3, 0), btVector3(0, -3, 0), fraction, normal));
    EXPECT_NEAR(fraction * 6.0f, 2.0f, 1e-5f);
    EXPECT_NEAR(normal.y(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace hunt::test
