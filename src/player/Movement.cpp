/*
 * Reads the look and walk axes and the jump button each frame, passes them to the PlayerController
 * on the same object and derives the three flags. The flags come from the raw axes, so zooming
 * does not alter them, and they keep updating when there is no controller.
 */
#include "player/Movement.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace hunt {

void Movement::reflect(Reflect<Movement>& r) {
    r.field("xAsix", &Movement::xAsix)
        .field("yAxix", &Movement::yAxix)
        .field("Walk", &Movement::Walk)
        .field("aim", &Movement::aim)
        .field("aimY", &Movement::aimY)
        .field("MoveXaxis", &Movement::MoveXaxis)
        .field("MoveZaxis", &Movement::MoveZaxis)
        .field("normalFieldOfView", &Movement::normalFieldOfView);
}

bool Movement::lookFlag(float input, bool current) {
    // Starting from false, 0.1 stays false and 0.3 gives true; a later 0.1 keeps it true until an
    // input of exactly 0.
    if (input > 0.25f || input < -0.25f) return true;
    if (input == 0) return false;
    return current;
}

bool Movement::walkFlag(float sideways, float forward) {
    return sideways > 0.25f || forward < -0.25f || forward > 0.25f || sideways < -0.25f;
}

float Movement::lookScale(float fieldOfView) const {
    // The negated comparisons also catch NaN, so no unusable angle reaches the division. A view of
    // 20 against 60 gives a third.
    if (!(normalFieldOfView > 0) || !(fieldOfView > 0)) return 1;
    return fieldOfView / normalFieldOfView;
}

void Movement::start() { FPSmotor = gameObject()->getComponent<PlayerController>(); }

void Movement::update() {
    xAsix = Input::getAxis("Mouse X");
    yAxix = Input::getAxis("Mouse Y");
    MoveXaxis = Input::getAxis("Horizontal");
    MoveZaxis = Input::getAxis("Vertical");
    if (PlayerController* motor = FPSmotor.get()) {
        const Camera* view = Camera::main();
        motor->aim(vec2(xAsix, yAxix) * (view ? lookScale(view->fieldOfView) : 1.0f));
        motor->move({MoveXaxis, 0, MoveZaxis});
        motor->jump(Input::getButton("Jump"));
    }
    aim = lookFlag(xAsix, aim);
    aimY = lookFlag(yAxix, aimY);
    Walk = walkFlag(MoveXaxis, MoveZaxis);
}

}  // namespace hunt
