#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "platform/core/Scene.h"
#include "platform/gui/GuiDrawItem.h"
#include "platform/render/Image.h"
#include "platform/ui/UiDrawItem.h"

namespace hunt {

bool GlRenderer::init(const std::string& fontPath, std::string& error) {
    if (!scene_.init(error) || !ui_.init(error)) return false;
    if (fontPath.empty()) {
        fontProblem_ = "no UI font found (DejaVuSans.ttf): the UI is drawn without text";
    } else {
        std::string why;
        fontOk_ = ui_.glyphs().open(fontPath, why);
        if (!fontOk_) fontProblem_ = why + ": the UI is drawn without text";
    }
    check();
    ready_ = true;
    return true;
}

void GlRenderer::check() {
    const GLenum e = glGetError();
    if (e != GL_NO_ERROR && error_ == 0) error_ = e;
    while (glGetError() != GL_NO_ERROR) {
    }
}

unsigned GlRenderer::takeError() {
    check();
    const unsigned e = error_;
    error_ = 0;
    return e;
}

void GlRenderer::render(const Scene& scene, const std::vector<UiDrawItem>& items,
                        const std::vector<GuiDrawItem>* gui, int width, int height, Color background) {
    stats_ = RenderStats{};
    if (!ready_ || width < 1 || height < 1 || !target_.bind(width, height)) return;
    // An opaque flat panel over the whole screen hides the 3D view and everything drawn before it:
    // the frame starts as that panel's colour instead (the menu's backdrop, the loading screen).
    size_t first = 0;
    bool covered = false;
    for (size_t i = items.size(); i-- > 0;) {
        const UiDrawItem& item = items[i];
        const Rect& r = item.rect;
        if (item.kind != UiDrawItem::Kind::Label && item.texture.empty() && item.enabled && item.color.a >= 1 &&
            r.x <= 0 && r.y <= 0 && r.x + r.width >= width && r.y + r.height >= height) {
            background = item.color;
            first = i;
            covered = true;
            break;
        }
    }
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (covered) {
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        scene_.draw(scene, width, height, background, stats_);
    }

    ui_.begin(width, height);
    // The immediate-mode GUI's pictures (a scope, a crosshair, on-screen controls) lie over the 3D
    // view and under the retained UI, whose labels and panels stay readable over them; a panel
    // covering the screen hides them with the rest.
    if (gui && !covered)
        for (const GuiDrawItem& g : *gui)
            if (!g.texture.empty()) ui_.rect(g.rect, Color{1, 1, 1, g.alpha}, g.texture);
    for (size_t i = first; i < items.size(); ++i) {
        if (covered && i == first)
            ui_.item(UiDrawItem{items[i].kind, items[i].rect, Color{0, 0, 0, 0}, items[i].textColor, items[i].text,
                                items[i].fontSize, items[i].align, {}, items[i].depth, true, items[i].object});
        else
            ui_.item(items[i]);
    }
    ui_.end(stats_);
    // The depth buffer is not needed after the frame: a tiled phone GPU then never writes it out.
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    check();
}

bool GlRenderer::read(Image& out) const {
    if (target_.width() < 1) return false;
    out.width = target_.width();
    out.height = target_.height();
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    std::vector<unsigned char> rows(out.pixels.size());
    target_.read(rows.data());
    // OpenGL reads bottom row first; pictures go top row first.
    const size_t stride = static_cast<size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[y * stride], &rows[(out.height - 1 - y) * stride], stride);
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return true;
}

}  // namespace hunt
