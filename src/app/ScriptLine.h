#pragma once
#include <string>

#include "platform/core/Types.h"

namespace hunt {

// One checked line of an input script (see docs/command-line.md for the file format).
struct ScriptLine {
    enum class Kind { Call, Press, Hold, Axis, Key, Tap, Dump, Remove, Down, Move, Up, Mouse, Gyro };

    int line = 0;        // line number in the file, from 1
    double at = 0;       // seconds since the run started; the line applies in the first frame at or after it
    Kind kind = Kind::Dump;
    std::string name;    // press/hold/axis: the named control; key: the key name; remove: object name or tag
    std::string type;    // call: the component type
    std::string handler; // call: the handler of that type
    std::string object;  // call: the object's name, "" for the first component of the type
    bool byTag = false;  // remove: `name` is a tag, not an object name
    float value = 0;     // axis: -1 to 1
    double duration = 0; // hold/axis/key: seconds (> 0); 0 for a key held one frame
    vec2 point{0};       // tap/down/move: screen pixels, top-left origin; mouse: pixels moved (right, down)
    vec3 rate{0};        // gyro: the gyroscope's reading, radians per second about x, y, z
    int finger = 0;      // down/move/up: which finger, 0 to kMaxFinger
    static constexpr int kMaxFinger = 9;
};

}  // namespace hunt
