#include "platform/ui/TweenScale.h"

#include "platform/core/GameObject.h"

namespace hunt {

void TweenScale::reflect(Reflect<TweenScale>& r) { reflectTween(r); }

void TweenScale::apply(vec3 value) { transform().localScale = value; }

}  // namespace hunt
