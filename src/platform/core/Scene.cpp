/*
 * Keeps a scene's objects in reusable slots, with a creation-order list and name and tag indexes
 * pointing at the same objects. Removal has two stages: remove() takes a whole tree out of the
 * slots and indexes at once and parks its objects in removed_, and freeRemoved() later drops them
 * from order_ and destroys them. Raw pointers in order_ stay valid until that second stage, which
 * has to come after the engine has let go of the behaviours.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace hunt {

Scene::Scene(Engine& engine) : engine_(engine) {}

// clear() calls into engine_, so the engine must still be usable when its scene is destroyed.
Scene::~Scene() { clear(); }

GameObject* Scene::create(std::string objectName, GameObject* parent) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots in memory.
    Slot& s = slots_[slot];
    s.object = std::make_unique<GameObject>(*this, std::move(objectName), slot, s.generation, nextId_++);
    GameObject* o = s.object.get();
    order_.push_back(o);
    indexName(o);
    if (parent) {
        o->transform_.parent_ = parent;
        parent->transform_.children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy() && o->activeSelf_;
    }
    return o;
}

GameObject* Scene::resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    // Removal changes the slot's generation, so a handle to slot 3, generation 1 reads null once
    // the slot is at generation 2, even with a new object in it.
    return s.generation == generation ? s.object.get() : nullptr;
}

GameObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto it = byName_.find(first);
    if (it == byName_.end()) return nullptr;
    // Objects may share the first name, so a candidate that lacks the rest of the path, or leads
    // to an inactive object, just passes the search on to the next one.
    for (GameObject* o : it->second) {
        if (slash == std::string_view::npos) {
            if (o->activeInHierarchy()) return o;
            continue;
        }
        // Walk "A/B/C" down the children, name by name.
        GameObject* cur = o;
        // For "A/B/C" this starts as "B/C", then "C", then empty. A trailing slash, as in "A/",
        // leaves it empty at once and yields A itself.
        std::string_view rest = path.substr(slash + 1);
        while (cur && !rest.empty()) {
            const size_t next = rest.find('/');
            cur = cur->transform().find(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        if (cur && cur->activeInHierarchy()) return cur;
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
}

size_t Scene::countWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return 0;
    size_t n = 0;
    for (const GameObject* o : it->second) n += o->activeInHierarchy();
    return n;
}

// Only the top object is announced and detached from its parent, and the event goes out while its
// name and tag are still intact. A null or already removed object is ignored.
void Scene::remove(GameObject* o) {
    if (!o || o->removed_) return;
    if (!clearing_) {
        engine_.emit("destroy", {{"object", o->name()}, {"id", static_cast<int64_t>(o->id())}, {"tag", o->tag()}});
    }
    if (GameObject* p = o->transform_.parent_) {
        auto& siblings = p->transform_.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
    }
    removeTree(o);
}

void Scene::removeTree(GameObject* o) {
    // Set first, so that a further remove() on this object returns early.
    o->removed_ = true;
    unindexName(o);
    unindexTag(o);
    engine_.objectRemoved(*o);
    // The children's own parent links and this list are left alone, which keeps the loop valid
    // while it recurses.
    for (GameObject* child : o->transform_.children_) removeTree(child);
    Slot& s = slots_[o->slot_];
    ++s.generation;
    // Generations start at 1 and skip 0 on overflow: 4294967295 wraps to 0 and becomes 1.
    if (s.generation == 0) s.generation = 1;
    // Moving the ownership keeps the object alive, as the next line and order_ still refer to it.
    removed_.push_back(std::move(s.object));
    freeSlots_.push_back(o->slot_);
    orderDirty_ = true;
}

void Scene::freeRemoved() {
    if (!orderDirty_) return;
    // The filter reads each object's removed flag, so it has to run before removed_ is cleared and
    // the objects are destroyed.
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](GameObject* o) { return o->removed(); }),
                 order_.end());
    removed_.clear();
    orderDirty_ = false;
}

// Removes the roots and lets removeTree() reach their descendants, with clearing_ holding back the
// "destroy" events. Slots, generations and nextId_ are kept, so handles from before still read
// null and ids go on rising.
void Scene::clear() {
    clearing_ = true;
    std::vector<GameObject*> roots;
    for (GameObject* o : order_)
        if (!o->removed() && !o->transform_.parent_) roots.push_back(o);
    for (GameObject* o : roots) remove(o);
    engine_.forgetRemoved();  // the engine lets go of their behaviours before they are freed
    freeRemoved();
    byName_.clear();
    byTag_.clear();
    clearing_ = false;
}

void Scene::indexName(GameObject* o) { byName_[o->name()].push_back(o); }

// Looks the object up under its current name, so a rename has to call this before the name
// changes.
void Scene::unindexName(GameObject* o) {
    auto it = byName_.find(o->name());
    if (it == byName_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
    if (v.empty()) byName_.erase(it);
}

void Scene::indexTag(GameObject* o) {
    // Untagged objects are not indexed, so a search for the empty tag finds nothing.
    if (!o->tag().empty()) byTag_[o->tag()].push_back(o);
}

void Scene::unindexTag(GameObject* o) {
    if (o->tag().empty()) return;
    auto it = byTag_.find(o->tag());
    if (it == byTag_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
    if (v.empty()) byTag_.erase(it);
}

}  // namespace hunt
