/*
 * Reads the current engine's clock afresh on each call, with setTimeScale() as the only writer,
 * clamping negative scales to 0.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace hunt {

float Time::deltaTime() {
    const Clock& c = Engine::current().clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
double Time::time() { return Engine::current().clock().time; }
double Time::realtime() { return Engine::current().clock().realtime; }
float Time::timeScale() { return Engine::current().clock().timeScale; }
void Time::setTimeScale(float scale) { Engine::current().clock().timeScale = scale < 0 ? 0 : scale; }
bool Time::stopped() {
    const Clock& c = Engine::current().clock();
    // The second test catches a frame that began frozen: with the scale back at 1, deltaTime is
    // still 0 while unscaledDeltaTime is, say, 0.016. When both are 0, that test does not count as
    // stopped.
    return c.timeScale == 0 || (c.deltaTime == 0 && c.unscaledDeltaTime > 0);
}
float Time::fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime; }
int64_t Time::frameCount() { return Engine::current().clock().frameCount; }

}  // namespace hunt
