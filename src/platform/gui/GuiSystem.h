#pragma once
#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Types.h"
#include "platform/gui/GuiDrawItem.h"
#include "platform/gui/GuiEvent.h"
#include "platform/gui/GuiTouchPainter.h"

namespace hunt {

class Behaviour;
class Engine;
class InputSystem;

// Runs the immediate-mode GUI passes of every frame (phase 9): a Layout pass, one pass per
// pointer event of the frame (touches going down or up, the left mouse button when no touch
// stands for the mouse), then a Repaint pass, whose drawing is the frame's draw list. Each pass
// calls onGUI of every behaviour that has one, started, enabled and on an active object.
// Headless the passes run the same; the draw list is what tests and the renderer read.
class GuiSystem : public EngineSystem {
public:
    explicit GuiSystem(Engine& engine);
    ~GuiSystem() override;
    static GuiSystem* of(Engine& engine);

    // The screen size in pixels: the one set here, else the engine config's.
    void setScreenSize(int width, int height);
    int screenWidth() const;
    int screenHeight() const;

    // The last Repaint pass's drawing, in draw order (under first).
    const std::vector<GuiDrawItem>& drawList() const { return drawList_; }
    // Passes run in the last frame (Layout and Repaint included).
    int passCount() const { return passes_; }

    void gui() override;
    void sceneUnloading() override;

    // Used by Gui's static calls during a pass.
    struct PassState {
        glm::mat4 matrix{1.0f};
        int depth = 0;
        GuiEvent* event = nullptr;
        Behaviour* component = nullptr;
        int buttonIndex = 0;  // buttons met so far in this component this pass
    };
    PassState& pass() { return pass_; }
    static GuiSystem* running();
    void draw(GuiDrawItem item);
    // Whether the pointer went down on the running component's current button, and noting it.
    bool wentDownOnCurrentButton(int pointer) const;
    void noteDownOnCurrentButton(int pointer);
    // Whether any pointer is held on the running component's current button.
    bool heldOnCurrentButton() const;

private:
    void runPass(GuiEvent& event);
    void collectEvents(std::vector<GuiEvent>& events) const;

    Engine& engine_;
    int width_ = 0, height_ = 0;
    std::vector<GuiDrawItem> drawList_, building_;
    std::map<const Behaviour*, int> depthOf_;  // each component's depth in its last pass
    // Per pointer: the button it went down on (component and its button index).
    struct Down {
        const Behaviour* component = nullptr;
        int button = -1;
    };
    std::map<int, Down> down_;
    PassState pass_;
    int passes_ = 0;
    GuiTouchPainter touchPainter_;  // lent to the input system's touch controls during the passes
};

}  // namespace hunt
