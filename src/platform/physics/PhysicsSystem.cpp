/*
 * Keeps a PhysicsWorld in step with the scene's colliders and rigidbodies. Registered components
 * are grouped into bodies, one per owning object, and each body remembers the fields and poses
 * last handed to the world, so that later changes can be found cheaply. A fixed step syncs the
 * scene into the world, steps it and writes the results back to the objects; queries sync first
 * and then translate hits into scene objects. Whatever alters the grouping must set changed_,
 * because the cached lists hold plain pointers that are used without checks while it is false.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

namespace {

// kg: the least mass a Rigidbody simulates with.
constexpr float kLeastMass = 0.001f;
// A collider on a moving child is placed anew when it has moved more than this (units, radians²).
constexpr float kPlacementSlack = 1e-4f;
constexpr float kTurnSlack = 1e-6f;

std::string pathOf(const GameObject& o) {
    // Parents are put in front one by one, giving a path from the root down, such as
    // "Level/Door/Handle".
    std::string path = o.name();
    for (const GameObject* p = o.transform().parent(); p; p = p->transform().parent()) path = p->name() + "/" + path;
    return path;
}

// Zero, negative, NaN and infinite masses all come out as kLeastMass.
float usableMass(float mass) { return std::isfinite(mass) && mass >= kLeastMass ? mass : kLeastMass; }
// A drag or a spin limit: finite and above 0, else 0.
float usableRate(float rate) { return std::isfinite(rate) && rate > 0.0f ? rate : 0.0f; }

// Placement is left out on purpose: offset and rotation can be changed on a living body, while a
// difference found here means building it anew.
bool sameShape(const ColliderDef& a, const ColliderDef& b) {
    return a.shape == b.shape && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
           a.trigger == b.trigger && a.colliderId == b.colliderId;
}

bool samePlace(vec3 offset, quat turn, const ColliderDef& d) {
    // The absolute value is needed because q and -q are the same turn. For a small angle a the
    // second term is about a²/8, so a slack of 1e-6 allows about 0.0028 radians.
    return glm::length(offset - d.offset) <= kPlacementSlack && 1.0f - std::abs(glm::dot(turn, d.rotation)) <= kTurnSlack;
}

// The slot fills the upper 32 bits and the generation the lower: slot 2, generation 5 gives
// 0x200000005. An object that reuses a slot under a new generation therefore gets a different key.
uint64_t keyOf(const ObjectRef& ref) { return (uint64_t(ref.slot()) << 32) | ref.generation(); }

// A collider's shape placed in the frame of the body's owner at this world pose.
ColliderDef placed(const Collider& c, vec3 ownerPosition, quat ownerRotation) {
    const Transform& t = c.gameObject()->transform();
    // The absolute value keeps sizes positive when an object is mirrored by a negative scale.
    ColliderDef d = c.shape(glm::abs(t.lossyScale()));
    const quat toOwner = glm::inverse(ownerRotation);
    const vec3 worldCenter = vec3(t.localToWorld() * glm::vec4(c.center, 1.0f));
    // The centre has been through the full matrix and only the owner's position and rotation are
    // undone, so the offset stays in world units. With an unrotated owner at (10, 0, 0) of scale
    // 2, its own collider with centre (1, 0, 0) lies at (12, 0, 0) and gets offset (2, 0, 0).
    d.offset = toOwner * (worldCenter - ownerPosition);
    d.rotation = glm::normalize(toOwner * t.rotation());
    d.trigger = c.isTrigger;
    d.colliderId = c.colliderId();
    return d;
}

// The latest move of a body's owner or of any of its colliders' objects (or their parents).
uint64_t latestMove(const GameObject& owner, const std::vector<const Collider*>& members) {
    uint64_t latest = owner.transform().poseChange();
    for (const Collider* c : members)
        if (c->gameObject() != &owner) latest = std::max(latest, c->gameObject()->transform().poseChange());
    return latest;
}

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::of(Engine& engine) { return engine.system<PhysicsSystem>(); }

void PhysicsSystem::add(Collider& collider) {
    // The id is given once and kept if the same collider is added again; 0 marks one that has none
    // yet.
    if (collider.id_ == 0) collider.id_ = nextColliderId_++;
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
    byId_[collider.id_] = &collider;
    changed_ = true;
}

// Bodies and cached lists may still hold this pointer afterwards. Setting changed_ makes the next
// sync regroup before anything reads through it.
void PhysicsSystem::remove(Collider& collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    byId_.erase(collider.id_);
    changed_ = true;
}

void PhysicsSystem::add(Rigidbody& body) {
    if (std::find(rigidbodies_.begin(), rigidbodies_.end(), &body) == rigidbodies_.end()) rigidbodies_.push_back(&body);
    changed_ = true;
}

void PhysicsSystem::remove(Rigidbody& body) {
    rigidbodies_.erase(std::remove(rigidbodies_.begin(), rigidbodies_.end(), &body), rigidbodies_.end());
    changed_ = true;
}

Collider* PhysicsSystem::colliderById(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Works in two passes: objects with a Rigidbody claim their groups first, so that each collider
// can then look upwards for the nearest one. A Rigidbody without colliders still gets a group.
std::vector<PhysicsSystem::Group> PhysicsSystem::groups() const {
    std::vector<Group> out;
    std::unordered_map<const GameObject*, std::size_t> at;
    for (const Rigidbody* rb : rigidbodies_) {
        GameObject* o = rb->gameObject();
        // With several Rigidbodies on one object, the first registered is used and the others are
        // passed over.
        if (!o || o->removed() || !o->activeInHierarchy() || at.count(o)) continue;
        at[o] = out.size();
        out.push_back({o, rb, {}});
    }
    for (const Collider* c : colliders_) {
        if (!c->isActiveAndEnabled()) continue;
        // An index one past the end stands for "no group found yet".
        std::size_t home = out.size();
        for (const GameObject* o = c->gameObject(); o; o = o->transform().parent()) {
            auto it = at.find(o);
            // The map also holds static groups made earlier in this loop; those are passed over,
            // since a static parent does not carry its children's colliders.
            if (it != at.end() && out[it->second].rigidbody) {
                home = it->second;
                break;
            }
        }
        if (home == out.size()) {
            // No Rigidbody above: a static body of the collider's own object.
            GameObject* o = c->gameObject();
            auto it = at.find(o);
            if (it == at.end()) {
                // The old size becomes the index of the group pushed next, which is the value home
                // already has.
                at[o] = out.size();
                out.push_back({o, nullptr, {}});
            } else {
                home = it->second;
            }
        }
        out[home].colliders.push_back(c);
    }
    return out;
}

// Creates the world body for a group and fills the caches that update, applyFields and writeBack
// compare against. The caller sets owner and rigidbody beforehand, as remember reads the owner.
void PhysicsSystem::build(Body& body, const Group& group) {
    const GameObject& owner = *group.owner;
    const vec3 position = owner.transform().position();
    const quat rotation = owner.transform().rotation();
    BodyDef def;
    def.position = position;
    def.rotation = rotation;
    def.owner = owner.id();
    body.members = group.colliders;
    body.shapes.clear();
    body.defIndex.clear();
    for (const Collider* c : group.colliders) {
        ColliderDef d = placed(*c, position, rotation);
        // Stored even for a collider that is then left out, so that members, shapes and defIndex
        // keep matching positions.
        body.shapes.push_back(d);
        std::string problem = d.problem();
        if (!problem.empty()) {
            Log::write("physics: " + c->typeName() + " on \"" + pathOf(*c->gameObject()) + "\": " + problem +
                       "; the collider is left out");
            body.defIndex.push_back(-1);
            continue;
        }
        // Maps a member to its place among the colliders the world received. If the second of
        // three is left out, defIndex holds 0, -1, 1.
        body.defIndex.push_back(static_cast<int>(def.colliders.size()));
        def.colliders.push_back(d);
    }
    if (const Rigidbody* rb = group.rigidbody) {
        def.mass = usableMass(rb->mass);
        if (def.mass != rb->mass)
            Log::write("physics: Rigidbody on \"" + pathOf(owner) + "\": mass must be at least 0.001, got " +
                       std::to_string(rb->mass) + "; using 0.001");
        def.kinematic = rb->isKinematic;
        def.useGravity = rb->useGravity;
        def.linearDamping = usableRate(rb->drag);
        def.angularDamping = usableRate(rb->angularDrag);
        def.maxAngularSpeed = usableRate(rb->maxAngularVelocity);
        // The caches take the cleaned values, not the raw fields, because applyFields cleans
        // before it compares.
        body.kinematic = def.kinematic;
        body.useGravity = def.useGravity;
        body.mass = def.mass;
        body.drag = def.linearDamping;
        body.angularDrag = def.angularDamping;
        body.maxSpin = def.maxAngularSpeed;
    }
    body.id = world_->createBody(def);
    if (!body.id) Log::write("physics: the body of \"" + pathOf(owner) + "\" cannot be made: " + def.problem());
    body.position = position;
    body.rotation = rotation;
    // Read back from the world rather than copied, because writeBack tests for exact equality to
    // see whether the body has moved.
    body.worldPosition = world_->position(body.id);
    body.worldRotation = world_->rotation(body.id);
    remember(body);
}

// Brings an existing body up to date, moving colliders in place where it can and rebuilding the
// body when its members or their shapes differ. With full set, every collider is placed and
// compared anew; otherwise those with unchanged fields and place are skipped.
void PhysicsSystem::update(Body& body, const Group& group, bool full) {
    const GameObject& owner = *group.owner;
    const vec3 position = owner.transform().position();
    const quat rotation = owner.transform().rotation();
    // The owner's scale resizes the colliders below it, yet relativePose covers only changes
    // beneath the owner, so it needs a test of its own.
    const bool rescaled = owner.transform().lossyScale() != body.ownerScale;
    // The size test guards the reads of fields[i] in the loop.
    bool same = body.members == group.colliders && body.fields.size() == group.colliders.size();
    for (std::size_t i = 0; same && i < group.colliders.size(); ++i) {
        const Collider& c = *group.colliders[i];
        // A collider that kept its fields and its place on the body (only the body moved) stays.
        if (!full && !rescaled && sameFields(c, body.fields[i]) &&
            c.gameObject()->transform().poseChangeBelow(&owner) == body.fields[i].relativePose)
            continue;
        const ColliderDef now = placed(c, position, rotation);
        ColliderDef& was = body.shapes[i];
        same = sameShape(now, was);
        // Small shifts leave the stored placement alone, so they add up: three moves of 0.00004
        // reach 0.00012 and the third passes the slack of 0.0001. A collider that was left out has
        // no counterpart in the world to move.
        if (!same || body.defIndex[i] < 0 || samePlace(was.offset, was.rotation, now)) continue;
        world_->setColliderPose(body.id, static_cast<std::size_t>(body.defIndex[i]), now.offset, now.rotation);
        was.offset = now.offset;
        was.rotation = now.rotation;
    }
    if (!same) {
        // Rebuilt with new colliders, but still moving as it was.
        const bool moving = group.rigidbody && !body.kinematic;
        // The velocities must be read before removeBody, since build replaces body.id with that of
        // a new body.
        const vec3 velocity = world_->linearVelocity(body.id);
        const vec3 spin = world_->angularVelocity(body.id);
        world_->removeBody(body.id);
        build(body, group);
        if (moving) {
            world_->setLinearVelocity(body.id, velocity);
            world_->setAngularVelocity(body.id, spin);
        }
        // build has already applied fields and pose and called remember.
        return;
    }
    applyFields(body);
    applyPose(body);
    remember(body);
}

// Passes on only the Rigidbody fields that differ from the cache. Because cleaned values are
// compared, a mass left at -1 becomes 0.001 each time, equals the cached mass and causes no
// further call.
void PhysicsSystem::applyFields(Body& body) {
    const Rigidbody* rb = body.rigidbody;
    if (!rb) return;
    if (rb->isKinematic != body.kinematic) {
        body.kinematic = rb->isKinematic;
        world_->setKinematic(body.id, body.kinematic);
    }
    if (rb->useGravity != body.useGravity) {
        body.useGravity = rb->useGravity;
        world_->setUseGravity(body.id, body.useGravity);
    }
    const float mass = usableMass(rb->mass);
    if (mass != body.mass) {
        body.mass = mass;
        world_->setMass(body.id, mass);
    }
    const float drag = usableRate(rb->drag), angularDrag = usableRate(rb->angularDrag);
    if (drag != body.drag || angularDrag != body.angularDrag) {
        body.drag = drag;
        body.angularDrag = angularDrag;
        world_->setDamping(body.id, drag, angularDrag);
    }
    const float maxSpin = usableRate(rb->maxAngularVelocity);
    if (maxSpin != body.maxSpin) {
        body.maxSpin = maxSpin;
        world_->setMaxAngularSpeed(body.id, maxSpin);
    }
}

void PhysicsSystem::applyPose(Body& body) {
    const GameObject* o = body.owner.get();
    if (!o) return;
    const vec3 position = o->transform().position();
    const quat rotation = o->transform().rotation();
    // body.position and body.rotation hold the object's pose as last synced or written back, so
    // motion from the simulation does not count as a move here.
    if (position == body.position && rotation == body.rotation) return;
    // Moved in code: static and kinematic bodies follow, dynamic ones are teleported.
    world_->setPose(body.id, position, rotation);
    body.position = position;
    body.rotation = rotation;
    body.worldPosition = world_->position(body.id);
    body.worldRotation = world_->rotation(body.id);
}

// Neither surface nor enabled is compared: the first is no part of the shape, and refresh watches
// the second.
bool PhysicsSystem::sameFields(const Collider& c, const Body::Fields& f) {
    return c.center == f.center && c.isTrigger == f.trigger && c.dimensions() == f.dimensions;
}

bool PhysicsSystem::unchanged(const Body& b) {
    // Uses the plain object pointer that sync sets at its end, so it is valid only while changed_
    // is false.
    if (latestMove(*b.object, b.members) != b.seenPose) return false;
    for (std::size_t i = 0; i < b.members.size(); ++i)
        if (!sameFields(*b.members[i], b.fields[i])) return false;
    return true;
}

// Records the state the world now matches. It has to run after the changes have been applied, and
// the owner must be alive, as the reference is not checked.
void PhysicsSystem::remember(Body& b) {
    const GameObject& owner = *b.owner.get();
    b.seenPose = latestMove(owner, b.members);
    b.ownerScale = owner.transform().lossyScale();
    b.fields.resize(b.members.size());
    for (std::size_t i = 0; i < b.members.size(); ++i) {
        const Collider& c = *b.members[i];
        Body::Fields& f = b.fields[i];
        f.dimensions = c.dimensions();
        f.center = c.center;
        f.trigger = c.isTrigger;
        // Counts moves between the collider and its owner only, so moving the whole body does not
        // make its colliders be placed again.
        f.relativePose = c.gameObject()->transform().poseChangeBelow(&owner);
    }
}

// Looks for changes without regrouping. A false result means the groups are out of date; it is
// returned before any body is touched, and sync then does the full work.
bool PhysicsSystem::refresh(bool forQuery) {
    // Joining, leaving and (de)activation regroup through changed_, so owners and members are
    // all alive and active here; only a collider's `enabled` can have flipped unseen: a member
    // switched off (seen below) or one left out switched on.
    for (const Collider* c : leftOut_)
        if (c->enabled && c->gameObject()->activeInHierarchy()) return false;
    for (const Collider* c : grouped_)
        if (!c->enabled) return false;
    // Rigidbody fields are applied first and every time, because unchanged() looks only at poses
    // and collider fields.
    auto look = [&](Body& b) {
        applyFields(b);
        // Nothing moved or changed in code since the last look: the world already has it.
        if (!unchanged(b)) update(b, Group{b.object, b.rigidbody, b.members}, false);
    };
    // A query looks only at bodies with a Rigidbody, kinematic ones included; static bodies are
    // compared when forQuery is false.
    if (forQuery) {
        for (std::size_t n : moving_) look(bodies_[n]);
    } else {
        for (Body& b : bodies_) look(b);
    }
    return true;
}

void PhysicsSystem::sync(bool forQuery) {
    // changed_ must be tested first: when it is set, refresh could read members that no longer
    // exist.
    if (!changed_ && refresh(forQuery)) return;
    std::vector<Group> wanted = groups();
    std::unordered_map<uint64_t, std::size_t> existing;
    for (std::size_t i = 0; i < bodies_.size(); ++i) existing[keyOf(bodies_[i].owner)] = i;

    std::vector<int> match(wanted.size(), -1);
    std::vector<bool> kept(bodies_.size(), false);
    for (std::size_t g = 0; g < wanted.size(); ++g) {
        auto it = existing.find(keyOf(ObjectRef(wanted[g].owner)));
        // A body is reused only for the same owner with the same Rigidbody. An object that gains
        // or loses one gets a new body.
        if (it == existing.end() || bodies_[it->second].rigidbody != wanted[g].rigidbody) continue;
        match[g] = static_cast<int>(it->second);
        kept[it->second] = true;
    }
    // Bodies without a match leave the world before new ones are built, so an object does not have
    // an old and a new body at once.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (!kept[i]) world_->removeBody(bodies_[i].id);

    std::vector<Body> next;
    next.reserve(wanted.size());
    for (std::size_t g = 0; g < wanted.size(); ++g) {
        if (match[g] >= 0) {
            // Each old body is moved out at most once, because groups() gives every owner a single
            // group.
            next.push_back(std::move(bodies_[match[g]]));
            update(next.back(), wanted[g], true);
        } else {
            next.emplace_back();
            next.back().owner = ObjectRef(wanted[g].owner);
            next.back().rigidbody = wanted[g].rigidbody;
            build(next.back(), wanted[g]);
        }
    }
    bodies_ = std::move(next);
    moving_.clear();
    // Positions in the new vector are final only now, so moving_ and the object pointers are
    // filled after the swap.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Body& b = bodies_[i];
        b.object = b.owner.get();
        if (b.rigidbody) moving_.push_back(i);
    }
    leftOut_.clear();
    grouped_.clear();
    // refresh needs both lists: grouped_ to notice a collider switched off, leftOut_ to notice one
    // switched on.
    for (const Collider* c : colliders_) (c->isActiveAndEnabled() ? grouped_ : leftOut_).push_back(c);
    changed_ = false;
}

// Returns the id of this Rigidbody's body after passing on its pending field and pose changes, so
// that what the caller does next acts on current values. The id is empty when no body belongs to
// it, for instance on an inactive object.
BodyId PhysicsSystem::prepare(const Rigidbody& rb) {
    if (changed_) sync();
    for (Body& b : bodies_) {
        if (b.rigidbody != &rb) continue;
        applyFields(b);
        applyPose(b);
        return b.id;
    }
    return {};
}

void PhysicsSystem::writeBack() {
    for (Body& b : bodies_) {
        // Static and kinematic bodies take their pose from the object, so there is nothing to
        // write back.
        if (!b.rigidbody || b.kinematic) continue;
        GameObject* o = b.owner.get();
        if (!o) continue;
        const vec3 p = world_->position(b.id);
        const quat q = world_->rotation(b.id);
        if (p == b.worldPosition && q == b.worldRotation) continue;  // asleep or still
        // A move the world made itself is no change to look at next time.
        const bool current = latestMove(*o, b.members) == b.seenPose;
        b.worldPosition = p;
        b.worldRotation = q;
        o->transform().setPosition(p);
        o->transform().setRotation(q);
        if (current) b.seenPose = latestMove(*o, b.members);
        // As the object now reads back, so that only a move in code counts as a teleport.
        b.position = o->transform().position();
        b.rotation = o->transform().rotation();
    }
}

// The order matters: changes made in code reach the world before it steps, and objects receive the
// result afterwards.
void PhysicsSystem::fixedStep(float dt) {
    sync(false);
    world_->step(dt);
    writeBack();
}

// A fresh world also brings default gravity back. The registered components and their ids stay;
// changed_ keeps the next sync away from the old cached lists and has it build the bodies again.
void PhysicsSystem::sceneUnloading() {
    bodies_.clear();
    world_ = std::make_unique<PhysicsWorld>();
    changed_ = true;
}

std::vector<RaycastHit> PhysicsSystem::sceneHits(const std::vector<RayHit>& hits) const {
    std::vector<RaycastHit> out;
    for (const RayHit& h : hits) {
        Collider* c = colliderById(h.colliderId);
        // A hit whose id is no longer registered is dropped; the others keep the order the world
        // gave them.
        if (!c) continue;
        out.push_back({c, c->attachedRigidbody(), c->gameObject(), h.point, h.normal, h.distance});
    }
    return out;
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(vec3 from, vec3 to, bool hitTriggers) {
    // Syncing first lets the cast see changes made since the last step.
    sync();
    return sceneHits(world_->rayCastAll(from, to, hitTriggers));
}

std::vector<RaycastHit> PhysicsSystem::sphereCastAll(vec3 from, vec3 to, float radius, bool hitTriggers) {
    sync();
    return sceneHits(world_->sphereCastAll(from, to, radius, hitTriggers));
}

}  // namespace hunt
