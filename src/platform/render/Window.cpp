#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <GLES3/gl3.h>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenBackground.h"

namespace hunt {

namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The video drivers to try when SDL_VIDEODRIVER names none: those of a display this session has.
// Never SDL's off-screen or dummy drivers, which it falls back to by itself and which would draw a
// game nobody sees; Wayland only with a compositor to reach (probing for one complains on stderr).
std::string sessionDisplayDrivers() {
    std::string list;
    if (envSet("DISPLAY")) list = "x11";
    if (envSet("WAYLAND_DISPLAY")) list += list.empty() ? "wayland" : ",wayland";
    return list;
}

}  // namespace

Window::~Window() {
    if (context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    gl_.reset();  // its GPU objects go while the context is still there
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (fontLibrary_) TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::findFont() {
    if (const char* env = std::getenv("HUNT_UI_FONT"); env && *env) return env;
    static const char* const candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    };
    std::error_code ec;
    for (const char* c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c;
    return "";
}

std::unique_ptr<Window> Window::open(int width, int height, const std::string& title, std::string& error,
                                     OpenResult* result) {
    OpenResult ignored;
    OpenResult& why = result ? *result : ignored;
    why = OpenResult::Failed;
    if (width < 1 || height < 1) {
        error = "window size " + std::to_string(width) + "x" + std::to_string(height) + " is not at least 1x1";
        return nullptr;
    }
    const bool named = envSet("SDL_VIDEODRIVER");
    if (!named) {
        const std::string drivers = sessionDisplayDrivers();
        if (drivers.empty()) {
            why = OpenResult::NoDisplay;
            error.clear();
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!named) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        why = OpenResult::NoDisplay;
        // A display of the session that does not answer is no display; a driver named on purpose
        // that cannot start says why.
        error = named ? std::string("SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER") + ": " + SDL_GetError() : "";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // OpenGL ES 3.0, as on phones: the same calls run on Mesa here.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn off screen, with a depth buffer of their own
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(w->window_);
    if (!context) {
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = context;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string(driver) == "offscreen";
    // Off screen nothing is shown, so nothing waits for a display refresh.
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    w->offscreen_ = offscreen;

    bool fontLibrary = TTF_WasInit() > 0;
    if (!fontLibrary && TTF_Init() == 0) fontLibrary = w->fontLibrary_ = true;
    std::string font = findFont();
    if (!font.empty() && !fontLibrary) font.clear();
    w->gl_ = std::make_unique<GlRenderer>();
    if (!w->gl_->init(font, error)) {
        error = "cannot prepare the OpenGL ES renderer: " + error;
        return nullptr;
    }
    if (!fontLibrary)
        w->fontProblem_ = std::string("the font library did not start (") + TTF_GetError() + "): the UI is drawn without text";
    else if (!w->gl_->hasFont())
        w->fontProblem_ = w->gl_->fontProblem();
    w->gl_->setContentDir(defaultContentDir());
    why = OpenResult::Opened;
    return w;
}

vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return vec2(w, h);
}

bool Window::hasFont() const { return gl_->hasFont(); }

const RenderStats& Window::stats() const { return gl_->stats(); }

void Window::setContentDir(const std::string& dir) { gl_->setContentDir(dir); }

unsigned Window::takeGlError() { return gl_->takeError(); }

void Window::finish() { glFinish(); }

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::setMouseCaptured(bool on) {
    if (on == captured_) return;
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0 && on) return;  // cannot hold it here
    captured_ = on;
    // Motion queued as the mode changes is the cursor being warped (to the middle, or back), not a look.
    SDL_FlushEvent(SDL_MOUSEMOTION);
}

// ---------------------------------------------------------------- events

// Each pump: the waiting events, then input's share of them, then the window's own.
bool Window::pump(InputSystem& input) {
    std::vector<SDL_Event> polled = pollEvents();
    // After polling: the sizes are those the polled events (a resize among them) left.
    const std::vector<SDL_Event>& taken = input_.pump(std::move(polled), input.next(), pointerSpace());
    applyWindowEvents(taken);
    if (input_.pressedInLastPump("F11")) setFullscreen(!fullscreen_);
    return !closed_;
}

std::vector<SDL_Event> Window::pollEvents() {
    std::vector<SDL_Event> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) events.push_back(e);
    return events;
}

PointerSpace Window::pointerSpace() const {
    PointerSpace space;
    space.size = size();
    space.mouseHeld = captured_;
    // Mouse events come in window points; on a high-density screen the drawable has more pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww >= 1 && wh >= 1 && space.size.x >= 1 && space.size.y >= 1)
        space.scale = vec2(space.size.x / static_cast<float>(ww), space.size.y / static_cast<float>(wh));
    return space;
}

void Window::applyWindowEvents(const std::vector<SDL_Event>& taken) {
    for (const SDL_Event& e : taken)
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) closed_ = true;
}

// ---------------------------------------------------------------- drawing

void Window::draw(Engine& engine, const std::vector<UiDrawItem>& items) {
    if (!fontProblem_.empty()) {
        Log::write(fontProblem_);
        fontProblem_.clear();
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    const vec2 s = size();
    const int w = static_cast<int>(s.x), h = static_cast<int>(s.y);
    const GuiSystem* gui = GuiSystem::of(engine);
    gl_->render(engine.scene(), items, gui ? &gui->drawList() : nullptr, w, h, ScreenBackground::of(engine.scene()));
    // Off screen nothing is shown: the frame stays in the target for screenshots. It is still sent
    // to the GPU as a swap would, so a software renderer's queue of frames never grows unbounded.
    if (offscreen_) {
        glFlush();
        return;
    }
    gl_->present(w, h);
    SDL_GL_SwapWindow(window_);
}

bool Window::saveScreenshot(const std::string& png) {
    error_.clear();
    Image shot;
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (!gl_->read(shot)) {
        error_ = png + ": no frame has been drawn yet";
        return false;
    }
    return shot.savePng(png, error_);
}

}  // namespace hunt
