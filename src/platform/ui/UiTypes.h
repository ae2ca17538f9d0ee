#pragma once

namespace hunt {

class TypeRegistry;

// Registers UIWidget, UILabel, UIButton, UISlider, TweenScale and TweenPosition under those content names. Call it before anything
// creates one of them (a class used before it is registered gets a bare, unnamed entry). Repeats are harmless.
void registerUiTypes(TypeRegistry& registry);

}  // namespace hunt
