/*
 * Turns a change in the herd's call count into an arrow at the screen's edge. On a new count,
 * update works out a bearing from the call's position and the player's facing and starts a
 * countdown; while that runs, arrowFor picks the glyph and edgePoint the place. The bearing is
 * taken once per call, so the arrow stays put when the player turns.
 */
#include "hunt/CallIndicator.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "hunt/HerdCall.h"
#include "platform/ui/UILabel.h"
#include "progress/SavedKeys.h"

namespace hunt {

void CallIndicator::reflect(Reflect<CallIndicator>& r) {
    r.field("calls", &CallIndicator::calls)
        .field("player", &CallIndicator::player)
        .field("arrow", &CallIndicator::arrow)
        .field("showFor", &CallIndicator::showFor)
        .field("margin", &CallIndicator::margin)
        .field("bearing", &CallIndicator::bearing)
        .field("showing", &CallIndicator::showing);
}

vec2 CallIndicator::edgePoint(float degrees, float margin) {
    constexpr float kWidth = 1280, kHeight = 800;
    const float a = glm::radians(degrees);
    const vec2 way(std::sin(a), -std::cos(a));  // screen y grows downward; ahead is up
    const vec2 half(kWidth / 2 - margin, kHeight / 2 - margin);
    // Out from the centre along the way until the first edge of the inset box.
    const float tx = std::abs(way.x) > 1e-6f ? half.x / std::abs(way.x) : 1e9f;
    const float ty = std::abs(way.y) > 1e-6f ? half.y / std::abs(way.y) : 1e9f;
    // The nearer edge wins. Bearing 90 with margin 60: way is (1, 0), tx is 580, ty the 1e9
    // stand-off, so the point is (1220, 400).
    return vec2(kWidth / 2, kHeight / 2) + way * std::min(tx, ty);
}

const char* CallIndicator::arrowFor(float degrees) {
    static const char* const kArrows[8] = {"\u2191", "\u2197", "\u2192", "\u2198", "\u2193", "\u2199", "\u2190", "\u2196"};
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360;
    // Adding half a sector centres each arrow on its direction: 350 gives 372.5 / 45, floored to
    // 8, and % 8 wraps that to 0, up.
    return kArrows[static_cast<int>(std::floor((d + 22.5f) / 45.0f)) % 8];
}

void CallIndicator::start() {
    if (const HerdCall* herd = calls.get()) seen_ = herd->calls;
    if (UILabel* l = arrow.get()) l->text = "";
}

void CallIndicator::update() {
    const HerdCall* herd = calls.get();
    UILabel* label = arrow.get();
    if (!herd || !label) return;
    if (herd->calls != seen_) {
        // Marked as seen even with the indicator off, so switching it on later doesn't show an old
        // call.
        seen_ = herd->calls;
        const GameObject* who = player.get();
        if (who && SavedKeys::callIndicatorOn()) {
            const vec3 to = herd->lastCall - who->transform().position();
            const vec3 facing = who->transform().forward();
            // May pass 180 either way; arrowFor wraps it, and edgePoint's sine and cosine don't
            // mind.
            bearing = glm::degrees(std::atan2(to.x, to.z) - std::atan2(facing.x, facing.z));
            left_ = showFor;
        }
    }
    left_ -= Time::deltaTime();
    showing = left_ > 0;
    label->text = showing ? arrowFor(bearing) : "";
    if (showing) {
        const vec2 at = edgePoint(bearing, margin);
        label->rect = Rect{at.x - label->rect.width / 2, at.y - label->rect.height / 2, label->rect.width, label->rect.height};
    }
}

}  // namespace hunt
