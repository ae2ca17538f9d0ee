#pragma once
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"

namespace hunt {

class Scene;
class Image;
struct GuiDrawItem;
struct UiDrawItem;

// One frame on OpenGL ES 3.0: the scene colour, the 3D view of every enabled camera (by depth),
// the immediate-mode GUI, then the retained UI over it (so labels read over a scope), all into an off-screen target that the window
// shows and screenshots read. Needs a current OpenGL ES 3.0 context from init() to the end of its life.
class GlRenderer {
public:
    // Builds shaders and shapes and opens the UI font (fontPath "" for none: text is left out,
    // and fontProblem() says why). False with the reason when the GPU side cannot be made.
    bool init(const std::string& fontPath, std::string& error);
    // The folder widget pictures and model files are read from.
    void setContentDir(const std::string& dir) {
        ui_.textures().setDirectory(dir);
        scene_.setContentDir(dir);
    }

    // Draws a whole frame of that size in pixels into the off-screen target: cleared to `background`
    // (all a scene without a camera shows), then the cameras, the immediate-mode GUI's pictures in
    // order (none when gui is null), then the retained UI items in order. A flat opaque UI item
    // covering the screen hides the cameras and the GUI.
    void render(const Scene& scene, const std::vector<UiDrawItem>& items, const std::vector<GuiDrawItem>* gui,
                int width, int height, Color background);
    // Copies the last frame to the window's framebuffer (of that size in pixels).
    void present(int windowWidth, int windowHeight) const { target_.present(windowWidth, windowHeight); }
    // The last frame, top row first, opaque. False when nothing was drawn yet.
    bool read(Image& out) const;

    // What the last frame cost.
    const RenderStats& stats() const { return stats_; }
    // The first OpenGL error seen since the last call (0: none), then cleared.
    unsigned takeError();
    bool hasFont() const { return fontOk_; }
    const std::string& fontProblem() const { return fontProblem_; }

private:
    void check();
    bool ready_ = false;

    FrameTarget target_;
    SceneRenderer scene_;
    UiRenderer ui_;
    RenderStats stats_;
    unsigned error_ = 0;
    bool fontOk_ = false;
    std::string fontProblem_;
};

}  // namespace hunt
