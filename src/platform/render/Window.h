#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/render/TextCache.h"
#include "platform/ui/UiDrawItem.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace hunt {

class Engine;
class InputSystem;
class Scene;

// The game's window: SDL events in, a drawn frame out.
//
// For now a frame is honest and plain: a clear colour that tells the scenes apart, then the
// retained UI's draw list as flat rectangles with text (a widget's texture is not drawn yet: its
// colour is). No 3D view yet. The API is what the GPU renderer will keep.
// Works with a display, under xvfb-run, and with SDL_VIDEODRIVER=offscreen (no X server).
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

    // Opens a window of that size in pixels (at least 1 by 1). Null with a message when there is no
    // display or the window or its renderer cannot be made.
    static std::unique_ptr<Window> open(int width, int height, const std::string& title, std::string& error);

    // Applies every waiting SDL event to input.next(): keys by name (see platform/input/Input.h),
    // mouse buttons 0 left / 1 right / 2 middle, position and delta in pixels, fingers as touches
    // (ids from 0; Began, Moved, Ended) and the left mouse button also as touch -1. F11 toggles
    // fullscreen. A control changes at most once per pump: an event that would undo a press or
    // release made in the same pump waits, with every event after it, for the next pump, so each
    // press and each release is seen by at least one frame. Call once per frame, before Engine::frame.
    // False from the moment the window's close button was pressed.
    bool pump(InputSystem& input);

    // Clears to the scene's colour, draws the items in order (screen pixels), and shows the frame.
    void draw(Engine& engine, const std::vector<UiDrawItem>& items);

    // Writes the last drawn frame as a PNG. False with a message (see error()) on failure.
    bool saveScreenshot(const std::string& png);

    // The drawable size in pixels.
    vec2 size() const;
    // Desktop-sized fullscreen, on or off (F11 flips it); stays as it was when the system refuses.
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    // Whether text is drawn (false: the font could not be opened; rectangles only).
    bool hasFont() const { return text_.ready(); }
    // The last failure (screenshot), "" when none.
    const std::string& error() const { return error_; }

    // The clear colour of a scene, picked from its index and name (start-up dark brown, menu green…).
    static Color clearColorFor(const Scene& scene);
    // The UI font file: $HUNT_UI_FONT if set, else DejaVu Sans where distributions install it; "" when none.
    static std::string findFont();

private:
    Window() = default;
    // Applies one event; false (nothing applied) when it would undo a change made in this same pump.
    bool apply(const SDL_Event& e, InputSystem& input);
    void releaseAll(InputSystem& input);
    bool ensureTarget();
    vec2 pointerScale() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // every frame is drawn here, then shown; screenshots read it
    int targetWidth_ = 0, targetHeight_ = 0;
    TextCache text_;
    std::string fontProblem_;  // logged once, at the first draw
    bool fontLibrary_ = false;  // this window started the font library
    bool closed_ = false;
    bool fullscreen_ = false;
    std::vector<SDL_Event> heldOver_;        // events carried to the next pump, in their order
    std::set<std::string> changedThisPump_;  // controls pressed or released in this pump: "k:W", "m:0", "f:7"
    std::map<long long, int> fingerIds_;          // SDL finger id -> touch id
    std::string error_;
};

}  // namespace hunt
