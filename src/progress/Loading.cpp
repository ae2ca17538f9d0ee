/*
 * Hides the bullet holes at the start, then lets a coroutine reveal random ones.
 */
#include "progress/Loading.h"

namespace hunt {

void Loading::reflect(Reflect<Loading>& r) {
    r.field("bulletHoles", &Loading::bulletHoles).field("index", &Loading::index);
}

void Loading::start() {
    for (ObjectRef& hole : bulletHoles)
        if (hole) hole->setActive(false);
    startCoroutine(Wait());
}

Routine Loading::Wait() {
    for (int i = 0; i < 6; ++i) {
        index = Random::range(0, 6);
        // With a short list or an empty slot the draw shows nothing, but its second still passes.
        if (static_cast<size_t>(index) < bulletHoles.size() && bulletHoles[index]) bulletHoles[index]->setActive(true);
        co_await WaitForSeconds{1};
    }
}

}  // namespace hunt
