#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/input/SdlInputTranslator.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/UiDrawItem.h"

struct SDL_Window;
union SDL_Event;

namespace hunt {

class Engine;
class GlRenderer;
class InputSystem;

// The game's window: SDL events in, a drawn frame out.
//
// The window holds an OpenGL ES 3.0 context and draws every frame with the GlRenderer: the scene's
// colour, the 3D view of its cameras, the retained UI (text in DejaVu Sans, widget pictures from
// the content folder). Works with a display, under xvfb-run, and with SDL_VIDEODRIVER=offscreen
// (no X server: Mesa's llvmpipe through EGL), which has to be asked for by name.
//
// Each frame, in this order:
//   if (!window->pump(*input)) stop;       // SDL events -> input.next()
//   ui->setScreenSize(size.x, size.y);     // from window->size(), which F11 may change
//   engine.frame(dt);                      // the InputSystem swaps the gathered state in
//   window->draw(engine, ui->drawList(engine));
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // How open() went.
    enum class OpenResult {
        Opened,
        NoDisplay,  // nothing to show a window on (error: "", or what the named driver said)
        Failed,     // the window, its context or the renderer could not be made (error says which)
    };

    // Opens a window of that size in pixels (at least 1 by 1). Null with a message (and, when asked
    // for, which kind of failure) when there is no display or the window or its OpenGL ES 3.0 context
    // cannot be made.
    //
    // The video driver is the one SDL_VIDEODRIVER names (`offscreen` draws off screen on purpose:
    // tools, tests and benchmarks use it). Without it, only a display this session has is tried: X11
    // when DISPLAY is set, Wayland when WAYLAND_DISPLAY is; SDL's off-screen fallback never is, so a
    // game with no display says so instead of running unseen.
    static std::unique_ptr<Window> open(int width, int height, const std::string& title, std::string& error,
                                        OpenResult* result = nullptr);

    // Hands every waiting SDL event to input.next() through the SdlInputTranslator (keys by name,
    // mouse buttons and motion, fingers as touches, the left mouse button also as touch -1 unless
    // the mouse is held; a control changes at most once per pump, the rest waits for the next),
    // and acts on the window's own: the close button, F11 (fullscreen on or off). Call once per
    // frame, before Engine::frame.
    // False from the moment the window's close button was pressed.
    bool pump(InputSystem& input);

    // Clears to the scene's colour, draws its cameras' views, then the items in order (screen
    // pixels), then the immediate-mode GUI's last draw list when the engine has a GuiSystem, and
    // shows the frame.
    void draw(Engine& engine, const std::vector<UiDrawItem>& items);
    // Waits until the GPU has finished the frames drawn so far (benchmarks time whole frames).
    void finish();
    // The folder widget pictures are read from (default: the build's content folder).
    void setContentDir(const std::string& dir);
    // What the last frame cost (draw calls, meshes, triangles, cameras).
    const RenderStats& stats() const;
    // The first OpenGL error since the last call, 0 when none (tests: a frame must raise none).
    unsigned takeGlError();

    // Writes the last drawn frame as a PNG. False with a message (see error()) on failure.
    bool saveScreenshot(const std::string& png);

    // The drawable size in pixels.
    vec2 size() const;
    // Holds the mouse for looking (on) or frees it (off). Held, the cursor is hidden and kept in the
    // window, every motion is a look delta, and the buttons are buttons only: the left one makes no
    // touch -1, as no cursor points anywhere. Stays free where the video driver cannot hold it
    // (the off-screen driver). Call once per frame: the runner holds it while the input system's
    // lookWanted() is true.
    void setMouseCaptured(bool on);
    bool mouseCaptured() const { return captured_; }

    // Desktop-sized fullscreen, on or off (F11 flips it); stays as it was when the system refuses.
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    // Whether text is drawn (false: the font could not be opened; rectangles only).
    bool hasFont() const;
    // The last failure (screenshot), "" when none.
    const std::string& error() const { return error_; }

    // The UI font file: $HUNT_UI_FONT if set, else DejaVu Sans where distributions install it; "" when none.
    static std::string findFont();

private:
    Window() = default;
    // The stages of pump().
    std::vector<SDL_Event> pollEvents();
    PointerSpace pointerSpace() const;
    void applyWindowEvents(const std::vector<SDL_Event>& taken);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // the SDL_GLContext
    std::unique_ptr<GlRenderer> gl_;
    std::string fontProblem_;  // logged once, at the first draw
    bool fontLibrary_ = false;  // this window started the font library
    bool closed_ = false;
    bool offscreen_ = false;  // SDL's offscreen driver: frames are drawn but never shown
    bool fullscreen_ = false;
    bool captured_ = false;  // the mouse is held for looking (SDL's relative mode)
    SdlInputTranslator input_;  // SDL's input events as the named controls
    std::string error_;
};

}  // namespace hunt
