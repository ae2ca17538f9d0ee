#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Types.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"

namespace hunt {

class Camera;
class MeshRenderer;
class Scene;

// The 3D view: every enabled camera of the scene, in order of depth, draws the visible
// MeshRenderers its culling mask takes, lit by the sun of the nearest SceneLook and faded into its
// fog. Meshes are instanced: one draw call per primitive shape per camera, whatever the count (two
// for a shape with a mesh that fills much of the view, such as the ground, drawn after the rest).
// Needs a current OpenGL ES 3.0 context from init() to the end of its life.
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the shapes and the shader. False with the reason.
    bool init(std::string& error);
    // Draws into the bound framebuffer of that size in pixels, first cleared to `background` unless
    // the first camera clears the whole screen itself. Returns the number of cameras drawn.
    int draw(const Scene& scene, int width, int height, Color background, RenderStats& stats);

private:
    struct Shape {
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
    };
    // One mesh to draw: model matrix columns and colour, as the instance buffer holds them.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct Item {
        Instance instance;
        glm::vec3 centre;
        float radius = 0;
        int shape = 0;
        const std::string* layer = nullptr;
    };
    // A mesh a camera draws: whether its bounds come within their radius of the eye (so it fills
    // much of the view), and how far its centre is (units).
    struct Visible {
        const Item* item = nullptr;
        bool large = false;
        float distance = 0;
    };
    struct Look;
    void gather(const Scene& scene, std::vector<Camera*>& cameras);
    // One camera's pass, in the order below: its viewport and look, its clear, the meshes it sees
    // (false when none), their instances uploaded, the shader's uniforms, one draw per shape.
    void drawCamera(const Scene& scene, const Camera& camera, int width, int height, RenderStats& stats);
    static Look lookFor(const Scene& scene, const Camera& camera, const vec3& eye);
    static void clearView(const Camera& camera, const Look& look);
    bool cull(const Camera& camera, const glm::mat4& viewProj, const vec3& eye, const Look& look);
    void uploadInstances();
    void setUniforms(const Camera& camera, const glm::mat4& viewProj, const vec3& eye, const Look& look);
    void drawBatches(RenderStats& stats);

    std::vector<Shape> shapes_;  // one per PrimitiveMesh::kinds()
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    ShaderProgram program_;
    int uViewProj_ = -1, uEye_ = -1, uForward_ = -1, uSunDir_ = -1, uSun_ = -1, uAmbient_ = -1, uFogColor_ = -1, uFog_ = -1;
    std::vector<Item> items_;
    std::vector<Instance> batch_;
    std::vector<Visible> visible_;
};

}  // namespace hunt
