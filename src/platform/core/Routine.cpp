/*
 * Each wait stamps the suspended coroutine's promise with the earliest game time and frame at
 * which it may resume: at time 10 and frame 50, WaitForSeconds{2} gives 12 and 51.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace hunt {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    const Clock& c = Engine::current().clock();
    h.promise().wakeTime = c.time + seconds;
    h.promise().wakeFrame = c.frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    const Clock& c = Engine::current().clock();
    h.promise().wakeTime = c.time;
    h.promise().wakeFrame = c.frameCount + 1;
}

}  // namespace hunt
