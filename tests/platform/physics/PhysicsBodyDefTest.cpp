// What a body definition may hold, and the messages for what it may not.
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace hunt::test {
namespace {

// A flat unit square of two triangles, wound so that their normals point up (+Y). Each call makes
// a new mesh, so a case can spoil its own without touching another's.
std::shared_ptr<TriangleMesh> square() {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

struct DefCase {
    std::string name;
    // Turns the valid definition into the one under test, usually by changing a single thing.
    std::function<void(BodyDef&)> change;
    std::string message;  // empty: the definition is fine
};

class PhysicsBodyDef : public ::testing::TestWithParam<DefCase> {};

// Starts from a definition that is fine, applies the case's change and asks twice: problem() for
// the message and createBody for the outcome. The two must agree, so that a definition with a
// problem never becomes a body.
TEST_P(PhysicsBodyDef, ProblemNamesWhatIsWrongAndCreateRefusesIt) {
    const DefCase& c = GetParam();
    BodyDef def;
    def.mass = 1.0f;
    // The cases refer to these by position: 0 is the box, 1 the sphere and 2 the capsule. A
    // collider that a case appends becomes number 3, so a change in this order breaks the expected
    // messages.
    def.colliders = {ColliderDef::box(glm::vec3(0.5f)), ColliderDef::sphere(0.3f), ColliderDef::capsule(0.2f, 1.0f)};
    c.change(def);

    std::string problem = def.problem();
    // A fine definition must give exactly the empty string. For the others a fragment is enough,
    // which leaves the rest of the wording free to change.
    if (c.message.empty()) EXPECT_EQ(problem, "");
    else EXPECT_NE(problem.find(c.message), std::string::npos) << "got: " << problem;

    PhysicsWorld world;
    BodyId id = world.createBody(def);
    EXPECT_EQ(static_cast<bool>(id), c.message.empty());
    // A refused definition must leave nothing behind in the world.
    EXPECT_EQ(world.bodyCount(), c.message.empty() ? 1u : 0u);
}

// Comparisons such as x < 0 are false for NaN, so a range check alone would let it through. At
// namespace scope the lambdas can use it without a capture.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The cases with an empty message mark what is allowed: no colliders at all, nothing but triggers,
// and a mesh on a body of mass 0, whether static or kinematic.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBodyDef,
    ::testing::Values(
        DefCase{"Fine", [](BodyDef&) {}, ""},
        DefCase{"NoColliders", [](BodyDef& d) { d.colliders.clear(); }, ""},
        DefCase{"StaticMesh", [](BodyDef& d) { d.mass = 0; d.colliders.push_back(ColliderDef::triangles(square())); }, ""},
        DefCase{"KinematicMesh",
                [](BodyDef& d) { d.mass = 0; d.kinematic = true; d.colliders = {ColliderDef::triangles(square())}; }, ""},
        DefCase{"TriggersOnly", [](BodyDef& d) { for (auto& c : d.colliders) c.trigger = true; }, ""},
        DefCase{"NegativeMass", [](BodyDef& d) { d.mass = -1; }, "mass must be 0 (static) or above, got -1"},
        DefCase{"NaNPosition", [](BodyDef& d) { d.position.y = kNaN; }, "position is not a finite point"},
        DefCase{"ZeroRotation", [](BodyDef& d) { d.rotation = glm::quat(0, 0, 0, 0); }, "rotation is not a usable"},
        DefCase{"NegativeDamping", [](BodyDef& d) { d.linearDamping = -0.5f; }, "linearDamping must be 0 or above"},
        DefCase{"NegativeSpinLimit", [](BodyDef& d) { d.maxAngularSpeed = -7; }, "maxAngularSpeed must be 0 or above"},
        DefCase{"BouncierThanOne", [](BodyDef& d) { d.restitution = 1.5f; }, "restitution must be from 0 to 1"},
        DefCase{"FlatBox", [](BodyDef& d) { d.colliders[0].halfExtents.y = 0; }, "collider 0 (box): half extents"},
        DefCase{"ZeroRadius", [](BodyDef& d) { d.colliders[1].radius = 0; }, "collider 1 (sphere): radius must be above 0"},
        DefCase{"NegativeCapsuleHeight", [](BodyDef& d) { d.colliders[2].height = -1; }, "collider 2 (capsule): height"},
        DefCase{"NaNOffset", [](BodyDef& d) { d.colliders[1].offset.x = kNaN; }, "collider 1 (sphere): offset"},
        DefCase{"MeshOnDynamicBody", [](BodyDef& d) { d.colliders.push_back(ColliderDef::triangles(square())); },
                "collider 3 (mesh): a triangle mesh needs a body of mass 0"},
        DefCase{"MeshWithoutTriangles",
                [](BodyDef& d) { d.mass = 0; d.colliders = {ColliderDef::triangles(nullptr)}; }, "(mesh): has no triangles"},
        DefCase{"MeshIndexPastTheEnd",
                [](BodyDef& d) {
                    auto m = square();
                    // Four vertices make 3 the last valid index. The mesh is otherwise whole, so
                    // the message must point at this one entry.
                    m->indices[4] = 7;
                    // The definition starts with mass 1, which a mesh may not have, so without
                    // this line the mass would be a second thing wrong.
                    d.mass = 0;
                    d.colliders = {ColliderDef::triangles(m)};
                },
                "index 4 is 7, past the last of 4 vertices"},
        DefCase{"MeshHalfATriangle",
                [](BodyDef& d) {
                    auto m = square();
                    // Takes the count from 6 to 5, so the second triangle lacks a corner.
                    m->indices.pop_back();
                    d.mass = 0;
                    d.colliders = {ColliderDef::triangles(m)};
                },
                "three indices per triangle, got 5"},
        DefCase{"MeshTrigger",
                [](BodyDef& d) {
                    d.mass = 0;
                    d.colliders = {ColliderDef::triangles(square())};
                    // The TriggersOnly case sets the same flag on a box, a sphere and a capsule
                    // and is accepted; it is the mesh that rules it out here.
                    d.colliders[0].trigger = true;
                },
                "cannot be a trigger"},
        DefCase{"TwoMeshes",
                [](BodyDef& d) {
                    d.mass = 0;
                    // Both meshes are valid by themselves, so only their number is wrong, and the
                    // message names the second one, collider 1.
                    d.colliders = {ColliderDef::triangles(square()), ColliderDef::triangles(square())};
                },
                "collider 1 (mesh): a body takes at most one triangle mesh"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hunt::test
