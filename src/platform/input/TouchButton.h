#pragma once
#include "platform/input/TouchControl.h"

namespace hunt {

// An on-screen button: held while the finger that went down on it stays down.
class TouchButton : public TouchControl {
public:
    static void reflect(Reflect<TouchButton>& r);

    std::string button = "Fire1";  // the named button it stands for

    bool carriesButton(std::string_view name) const override { return name == button; }
    void track(const vec2* now, const vec2*) override { down_ = now != nullptr; }
    bool held(std::string_view name) const override { return down_ && name == button; }

private:
    bool down_ = false;
};

}  // namespace hunt
