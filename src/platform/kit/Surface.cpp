/*
 * Finds what an object is made of by walking from it up through its parents.
 */
#include "platform/kit/Surface.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hunt {

void Surface::reflect(Reflect<Surface>& r) { r.field("kind", &Surface::kind); }

std::string Surface::of(const GameObject* struck) {
    // A Surface with an empty kind does not end the climb, and a null struck gives "".
    for (const GameObject* o = struck; o; o = o->transform().parent())
        if (const auto* s = o->getComponent<Surface>(); s && !s->kind.empty()) return s->kind;
    return "";
}

}  // namespace hunt
