#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/core/Types.h"

namespace hunt {

// The common part of the property tweens (TweenScale, TweenPosition): a factor that runs from 0
// (the `from` value) to 1 (the `to` value) over `duration` seconds, played forward or back.
//
//   playForward   the factor climbs toward 1; at 1 it stays there
//   playBack      the factor falls toward 0; at 0 it stays there
//   playing again in the direction it already has changes nothing (it keeps going, or stays at its end)
//
// The value for the factor is applied at start and in every frame the factor moves. A duration of
// 0 or less jumps to the end in the next frame.
class Tween : public Behaviour {
public:
    vec3 from = vec3(0);         // the value at factor 0
    vec3 to = vec3(1);           // the value at factor 1
    float duration = 1;          // seconds from one end to the other
    float factor = 0;            // 0 to 1: where the tween is now (content may start it anywhere)
    int32_t direction = 0;       // 1 forward, -1 back, 0 never played
    bool ignoreTimeScale = true;  // runs on real time, so a paused game still animates its panels

    // Plays toward `to` (factor 1).
    void playForward() { direction = 1; }
    // Plays toward `from` (factor 0).
    void playBack() { direction = -1; }
    // Whether the factor is still moving.
    bool isPlaying() const;
    // The value at the current factor.
    vec3 value() const;

    void start() override;
    void update() override;

protected:
    // Puts the value on the object.
    virtual void apply(vec3 value) = 0;

    // The fields every tween shows, for the derived classes' reflect.
    template <class T>
    static void reflectTween(Reflect<T>& r);
};

template <class T>
void Tween::reflectTween(Reflect<T>& r) {
    r.template field<vec3>("from", &T::from)
        .template field<vec3>("to", &T::to)
        .template field<float>("duration", &T::duration)
        .template field<float>("factor", &T::factor)
        .template field<int32_t>("direction", &T::direction)
        .template field<bool>("ignoreTimeScale", &T::ignoreTimeScale);
    r.handler("PlayForward", static_cast<void (T::*)()>(&T::playForward));
    r.handler("PlayBack", static_cast<void (T::*)()>(&T::playBack));
}

}  // namespace hunt
