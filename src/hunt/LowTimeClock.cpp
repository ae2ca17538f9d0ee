/*
 * Reads the referee's remaining time on each late update and sets the clock label's colour, mark
 * and font size from it, with a tick as a second passes. start() keeps the label's designed colour
 * and size, and each frame is worked out from those, so one swell never builds on the last. It has
 * to run after MasterChild's lateUpdate(), which rewrites the text.
 */
#include "hunt/LowTimeClock.h"

#include <algorithm>
#include <cmath>

#include "hunt/MasterChild.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UILabel.h"
#include "progress/SavedKeys.h"

namespace hunt {

void LowTimeClock::reflect(Reflect<LowTimeClock>& r) {
    r.field("master", &LowTimeClock::master)
        .field("below", &LowTimeClock::below)
        .field("warnColor", &LowTimeClock::warnColor)
        .field("swell", &LowTimeClock::swell)
        .field("warnMark", &LowTimeClock::warnMark)
        .field("warning", &LowTimeClock::warning)
        .field("ticks", &LowTimeClock::ticks);
}

void LowTimeClock::start() {
    if (auto* label = gameObject()->getComponent<UILabel>()) {
        normalColor_ = label->color;
        normalSize_ = label->fontSize;
    }
}

float LowTimeClock::swellAt(float since) {
    constexpr float kPi = 3.14159265f;
    constexpr float kLength = 0.4f;  // seconds
    return since >= 0 && since < kLength ? std::sin(kPi * since / kLength) : 0.0f;
}

void LowTimeClock::lateUpdate() {
    MasterChild* m = master.get();
    auto* label = gameObject()->getComponent<UILabel>();
    if (!m || !label) return;
    const float left = m->Levelstime;
    const int seconds = static_cast<int>(std::floor(left));
    const bool playing = !m->isPaused && !m->isGameOver && !m->isCompleted && !m->isEscaped;
    warning = left < below && left >= 0;
    if (warning && playing && started_ && seconds < shownSeconds_) {
        // Counted even with the sound off; a frame that skips several seconds still adds one.
        ++ticks;
        if (SavedKeys::soundOn())
            if (auto* tick = gameObject()->getComponent<AudioSource>()) tick->play();
    }
    // Kept in every frame, warning or not, so with `below` at 10 the step from 10.01 to 9.99
    // already ticks.
    shownSeconds_ = seconds;
    started_ = true;
    label->color = warning ? warnColor : normalColor_;
    // The referee wrote the time this frame (it comes first); the mark goes in front of it.
    if (warning && label->text.rfind(warnMark, 0) != 0) label->text = warnMark + label->text;
    // The seconds went down `since` seconds ago (the clock counts down through each second).
    const float since = static_cast<float>(seconds + 1) - left;
    // With 7.9 s left, `since` is 0.1 and the sine 0.71, so a size of 40 becomes 46.
    const float grow = warning ? swell * swellAt(since) : 0.0f;
    label->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(normalSize_) * (1 + grow))));
}

}  // namespace hunt
