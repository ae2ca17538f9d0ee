#pragma once
#include <string>

#include "platform/core/Value.h"

namespace hunt {

// A Value as compact JSON text for traces: numbers rounded to 4 decimal places (integers and
// whole numbers without a decimal point, -0 as 0), vectors, colours and rectangles as arrays,
// rotations as Euler degrees [x, y, z] each in [0, 360), an object by its name (null once gone),
// a handler binding as "Object:Type.Handler" and a template by its resource name.
std::string valueToJson(const Value& value);

}  // namespace hunt
