/*
 * Keeps the list of touches consistent as fingers go down, move and lift, adding at most one entry
 * per id.
 */
#include "platform/input/InputState.h"

namespace hunt {

Touch* InputState::touch(int id) {
    for (Touch& t : touches)
        if (t.id == id) return &t;
    return nullptr;
}

bool InputState::touchDown(int id, vec2 position) {
    if (touch(id)) return false;
    touches.push_back(Touch{id, position, Touch::Phase::Began});
    return true;
}

bool InputState::touchMove(int id, vec2 position) {
    Touch* t = touch(id);
    if (!t || t->phase == Touch::Phase::Ended) return false;
    t->position = position;
    // Began must survive a move, because the GUI makes a touch's PointerDown from that phase
    // alone.
    if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
    return true;
}

bool InputState::touchUp(int id, vec2 position) {
    Touch* t = touch(id);
    if (!t || t->phase == Touch::Phase::Ended) return false;
    t->position = position;
    t->phase = Touch::Phase::Ended;
    return true;
}

}  // namespace hunt
