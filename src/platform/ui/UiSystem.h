#pragma once
#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiDrawItem.h"

namespace hunt {

class Engine;

// The retained UI: turns pointer input into button presses and lists what to draw.
//
// Add it to the engine AFTER the InputSystem: its input() hook reads the states the InputSystem
// has just swapped in. (Added before, it would act on last frame's input, one frame late.)
//
// A press, per pointer (a touch by id, or the left mouse button):
//   frame the pointer goes down   the button under it (see buttonAt) is remembered, if any
//   frames while it is held       if the button stops taking presses, the press is off for good
//   frame it comes up             if the point is inside the remembered button's rect and that button
//                                 still accepts presses, the button is pressed (its handlers run)
// Touches come from InputState::touches (phase Began, then Ended). The left mouse button is read
// from the mouse state only while no touch with id -1 is present: the window reports the mouse as
// touch -1 too, and one click must press once.
//
// Screen pixels map to reference units by x * 1280 / screenWidth and y * 800 / screenHeight.
// Components are recognised by their registry entry: exactly UIWidget, UILabel and UIButton.
// A widget's alpha fades everything on its object and below it (see UiAlpha).
class UiSystem : public EngineSystem {
public:
    static constexpr float kReferenceWidth = 1280;  // layout units across
    static constexpr float kReferenceHeight = 800;  // layout units down

    // Reads the scene and the InputSystem of this engine (which must outlive it).
    explicit UiSystem(Engine& engine);

    // The screen size in pixels: the one set here, else the engine config's.
    void setScreenSize(int width, int height);
    vec2 screenSize() const;
    // Screen pixels to reference units and back.
    vec2 toReference(vec2 screenPixels) const;
    Rect toScreen(const Rect& reference) const;

    // The button a press at this screen point goes to: among those that accept presses and contain
    // it, the largest depth, then the latest created. Null when none.
    UIButton* buttonAt(vec2 screenPixels) const;

    // Every enabled widget, label and button on an object active in the hierarchy, in draw order
    // (depth, then creation order), in screen pixels.
    std::vector<UiDrawItem> drawList(Engine& engine) const;
    // The same into a list kept by the caller (cleared first), to reuse its memory.
    void drawList(Engine& engine, std::vector<UiDrawItem>& out) const;

    // Phase 1: the pointer edges of this frame become presses (see the table above).
    void input() override;
    // Forgets the pointers held on the old scene's buttons.
    void sceneUnloading() override;

private:
    bool pressOnRelease(const Ref<UIButton>& down, vec2 screenPixels) const;

    Engine& engine_;
    int width_ = 0;   // 0: the engine config's
    int height_ = 0;
    std::map<int, Ref<UIButton>> touchDown_;  // touch id -> the button it went down on
    Ref<UIButton> mouseDown_;                 // the button the left mouse button went down on
};

}  // namespace hunt
