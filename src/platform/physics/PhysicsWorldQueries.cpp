// Queries of the physics world: ray casts, sphere sweeps and contacts.
#include <algorithm>
#include <tuple>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/RayCaster.h"
#include "platform/physics/bullet/SweepCollector.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace hunt {

using bullet::BodyRecord;
using bullet::toBt;
using bullet::toGlm;

namespace {

// A contact closer than this (metres) counts as touching.
constexpr float kTouching = 0.01f;
// Shorter rays and sweeps (metres) hit nothing.
constexpr float kShortest = 1e-6f;

// Clearing kTriggerGroups removes both trigger groups at once: 31 & ~24 = 7 leaves the dynamic,
// static and kinematic groups, so trigger objects are dropped by group before their shapes are
// tested.
int groupsFor(bool hitTriggers) {
    return hitTriggers ? bullet::kAllGroups : bullet::kAllGroups & ~bullet::kTriggerGroups;
}

// A zero-length vector gives a zero normal instead of a division by zero, so a caller can't count
// on length 1 in that case.
glm::vec3 unit(const btVector3& v) {
    float len = v.length();
    return len > 0.0f ? toGlm(v / len) : glm::vec3(0.0f);
}

}  // namespace

// Translates a Bullet object and its part and index into a body slot and a collider id. The
// object's user index is the slot and its user index 2 tells solid from trigger. On false some
// outputs may already be written, so callers drop the whole hit.
bool PhysicsWorld::Impl::nameSide(const btCollisionObject* object, int part, int index, uint32_t& slot,
                                  uint64_t& collider, bool& trigger) const {
    int s = object->getUserIndex();
    if (s < 0 || static_cast<std::size_t>(s) >= bodies.size() || !bodies[s].live) return false;
    const BodyRecord& b = bodies[s];
    slot = static_cast<uint32_t>(s);
    trigger = object->getUserIndex2() == bullet::kTriggerObject;
    const std::vector<uint64_t>& ids = trigger ? b.triggerIds : b.solidIds;
    // Compound children report part -1 and their child index; a mesh child reports its own
    // part and triangle instead, and a body has at most one mesh.
    if (part >= 0 && !trigger && b.hasMesh) collider = b.meshId;
    else if (index >= 0 && static_cast<std::size_t>(index) < ids.size()) collider = ids[index];
    else return false;
    return true;
}

// Leaves distance and point to the caller, because a ray derives its point from the fraction while
// a sweep brings its own.
bool PhysicsWorld::Impl::name(const bullet::RawHit& raw, RayHit& hit) const {
    uint32_t slot = 0;
    if (!nameSide(raw.object, raw.shapePart, raw.index, slot, hit.colliderId, hit.trigger)) return false;
    hit.body = idOf(slot);
    hit.owner = bodies[slot].owner;
    hit.normal = unit(raw.normal);
    return true;
}

std::vector<RayHit> PhysicsWorld::rayCastAll(glm::vec3 from, glm::vec3 to, bool hitTriggers) const {
    std::vector<RayHit> hits;
    float length = glm::length(to - from);
    // Written as a negated comparison so that a NaN length also returns no hits.
    if (!(length > kShortest)) return hits;
    std::vector<bullet::RawHit> raws = bullet::RayCaster(impl_->world, groupsFor(hitTriggers)).cast(toBt(from), toBt(to));
    // The broadphase finds them in its own order, not along the ray.
    std::stable_sort(raws.begin(), raws.end(),
                     [](const bullet::RawHit& a, const bullet::RawHit& b) { return a.fraction < b.fraction; });
    hits.reserve(raws.size());
    for (const bullet::RawHit& raw : raws) {
        RayHit hit;
        if (!impl_->name(raw, hit)) continue;
        // The fraction is relative to the whole segment: 0.25 of an 8 m ray is 2 m.
        hit.distance = raw.fraction * length;
        hit.point = from + (to - from) * raw.fraction;
        hits.push_back(hit);
    }
    return hits;
}

// Costs as much as rayCastAll, since every hit is gathered; the front one is the nearest because
// that list is sorted.
std::optional<RayHit> PhysicsWorld::rayCast(glm::vec3 from, glm::vec3 to, bool hitTriggers) const {
    std::vector<RayHit> hits = rayCastAll(from, to, hitTriggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::sphereCastAll(glm::vec3 from, glm::vec3 to, float radius, bool hitTriggers) const {
    std::vector<RayHit> hits;
    float length = glm::length(to - from);
    if (!(length > kShortest) || !(radius > 0.0f)) return hits;
    btSphereShape sphere(radius);
    bullet::SweepCollector collector(groupsFor(hitTriggers));
    // A sphere looks the same however it is turned, so both ends use the identity rotation and the
    // sweep only translates.
    btQuaternion still(0, 0, 0, 1);
    impl_->world.convexSweepTest(&sphere, btTransform(still, toBt(from)), btTransform(still, toBt(to)), collector);
    std::stable_sort(collector.hits.begin(), collector.hits.end(),
                     [](const bullet::RawHit& a, const bullet::RawHit& b) { return a.fraction < b.fraction; });
    for (const bullet::RawHit& raw : collector.hits) {
        RayHit hit;
        if (!impl_->name(raw, hit)) continue;
        hit.distance = raw.fraction * length;
        // from + (to - from) * fraction would give the sphere's centre at impact, so the reported
        // contact point is used instead.
        hit.point = toGlm(raw.point);
        hits.push_back(hit);
    }
    return hits;
}

// Reads the manifolds held by the dispatcher and runs no collision test of its own, so the result
// is as recent as the last detection pass.
std::vector<Contact> PhysicsWorld::contacts() const {
    std::vector<Contact> found;
    btCollisionDispatcher& dispatcher = impl_->dispatcher;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // The distance is negative when the two sides overlap, so overlaps pass along with
            // gaps of up to kTouching.
            if (p.getDistance() > kTouching) continue;
            uint32_t slotA = 0, slotB = 0;
            Contact c;
            bool triggerA = false, triggerB = false;
            if (!impl_->nameSide(m->getBody0(), p.m_partId0, p.m_index0, slotA, c.colliderA, triggerA)) continue;
            if (!impl_->nameSide(m->getBody1(), p.m_partId1, p.m_index1, slotB, c.colliderB, triggerB)) continue;
            c.normal = unit(p.m_normalWorldOnB);
            c.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Orders each pair by slot, whichever body Bullet put first: slots 7 and 3 become 3
            // and 7. Bullet's normal points from its second body to its first, so it is negated
            // with the swap and still points from bodyB to bodyA. This must come before the ids
            // and owners are read from the slots.
            if (slotA > slotB) {
                std::swap(slotA, slotB);
                std::swap(c.colliderA, c.colliderB);
                c.normal = -c.normal;
            }
            c.bodyA = impl_->idOf(slotA);
            c.bodyB = impl_->idOf(slotB);
            c.ownerA = impl_->bodies[slotA].owner;
            c.ownerB = impl_->bodies[slotB].owner;
            c.trigger = triggerA || triggerB;
            c.separation = p.getDistance();
            found.push_back(c);
        }
    }
    auto key = [](const Contact& c) {
        return std::make_tuple(c.bodyA.index, c.colliderA, c.bodyB.index, c.colliderB, c.trigger);
    };
    // One entry per pair of colliders: the deepest point.
    std::stable_sort(found.begin(), found.end(), [&](const Contact& a, const Contact& b) {
        // Groups the points of one pair together with the smallest separation first; std::unique
        // keeps the first of each group, so of -0.02 and 0.001 the -0.02 entry stays.
        if (key(a) != key(b)) return key(a) < key(b);
        return a.separation < b.separation;
    });
    found.erase(std::unique(found.begin(), found.end(), [&](const Contact& a, const Contact& b) { return key(a) == key(b); }),
                found.end());
    return found;
}

}  // namespace hunt
