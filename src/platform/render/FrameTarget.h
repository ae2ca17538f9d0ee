#pragma once

namespace hunt {

// The off-screen picture every frame is drawn into (RGBA8 colour, 16-bit depth: a software renderer
// pays for every byte it clears and tests), then copied to the window; screenshots read it, so they
// never depend on the window system's buffers.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes (or remakes, when the size changed) the target and binds it for drawing. False when
    // the driver refuses the framebuffer.
    bool bind(int width, int height);
    // Copies the picture to the window's framebuffer, scaled to its size in pixels.
    void present(int windowWidth, int windowHeight) const;
    // Reads the picture as RGBA rows, bottom row first (OpenGL order); pixels holds width*height*4.
    void read(unsigned char* pixels) const;
    int width() const { return width_; }
    int height() const { return height_; }
    void release();

private:
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace hunt
