/*
 * Stores a slot and generation instead of a pointer, so each get() asks the current engine's scene
 * again. An empty handle, or no current engine, gives null.
 */
#include "platform/core/ObjectRef.h"

#include <cassert>

#include "platform/core/Engine.h"

namespace hunt {

ObjectRef::ObjectRef(const GameObject* object) {
    if (object) {
        slot_ = object->slot_;
        generation_ = object->generation_;
    }
}

GameObject* ObjectRef::get() const {
    if (generation_ == 0) return nullptr;
    Engine* e = Engine::currentOrNull();
    return e ? e->scene().resolve(slot_, generation_) : nullptr;
}

GameObject* ObjectRef::operator->() const {
    GameObject* o = get();
    assert(o && "object handle used after the object was removed");
    return o;
}

}  // namespace hunt
