#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Types.h"
#include "platform/render/LodMesh.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"

namespace hunt {

class LodMeshSource;

class Camera;
class ContactShadow;
class GroundSurface;
class MeshRenderer;
class Scene;

// The 3D view: every enabled camera of the scene, in order of depth, draws the visible
// MeshRenderers its culling mask takes, lit by the sun of the nearest SceneLook and faded into its
// fog. Meshes are instanced: one draw call per shape per camera, whatever the count (two for a
// shape with a mesh that fills much of the view, such as the ground, drawn after the rest). The
// shapes are the primitives and every mesh of a model file, loaded on first use and kept; a model
// that does not load is logged once, naming the file, and its meshes are not drawn. Terrains
// (LodMeshSource components) follow, one call per run of neighbouring chunks at one level of detail,
// then the contact shadows laid on them (one call), then the sky with its sun and clouds (two). A
// scene with SpotLights is drawn with a program that adds their light per pixel.
// Needs a current OpenGL ES 3.0 context from init() to the end of its life.
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the shapes and the shader. False with the reason.
    bool init(std::string& error);
    // The folder that model files are read from.
    void setContentDir(std::string dir) { contentDir_ = std::move(dir); }
    // Draws into the bound framebuffer of that size in pixels, first cleared to `background` unless
    // the first camera clears the whole screen itself. Returns the number of cameras drawn.
    int draw(const Scene& scene, int width, int height, Color background, RenderStats& stats);

private:
    struct Shape {
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
        // Bounds in the mesh's frame; a primitive's are those of the unit box.
        glm::vec3 centre = glm::vec3(0);
        float radius = 0;
        bool unitBox = true;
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
    // A terrain to draw this frame, and its mesh's buffers.
    // Its mesh is null until one of its chunks is in a view, when its source knows their bounds.
    struct Ground {
        std::shared_ptr<const LodMesh> mesh;
        glm::mat4 model{1.0f};
        LodMeshSource* source = nullptr;
    };
    struct GpuMesh {
        std::shared_ptr<const LodMesh> mesh;  // kept alive while its buffers are
        unsigned vao = 0, vertices = 0, indices = 0;
        bool used = false;
    };
    struct Look;
    void gather(const Scene& scene, std::vector<Camera*>& cameras);
    void drawSky(const Look& look, vec3 eye, const glm::mat4& viewProj, RenderStats& stats);
    // The sun's disc and the clouds over the sky's pixels (after drawSky).
    void drawSkySprites(const Look& look, vec3 eye, const glm::mat4& viewProj, RenderStats& stats);
    // Points the bound shape's instance attributes at the instance buffer from instance `first` on.
    void pointAtInstances(size_t first);
    // The contact shadows of the gathered objects, laid on the ground under them.
    void placeShadows();
    // The shape of a mesh of a model file, made on first use; -1 when the file or mesh is not there.
    int modelShape(const std::string& file, const std::string& mesh);
    Shape makeShape(const void* vertices, size_t vertexBytes, int stride, bool tinted, const uint16_t* indices,
                    size_t indexCount);
    // One camera's pass, in the order below: its viewport and look, its clear, the meshes it sees,
    // their instances uploaded, the shader's uniforms, one draw per shape, the terrains, the contact
    // shadows, the sky with its sun and clouds.
    void drawCamera(const Scene& scene, const Camera& camera, int width, int height, RenderStats& stats);
    static Look lookFor(const Scene& scene, const Camera& camera, vec3 eye);
    static void clearView(const Camera& camera, const Look& look);
    // Fills visible_ with the meshes the camera sees, in drawing order.
    void cull(const Camera& camera, const glm::vec4 planes[6], vec3 eye, const Look& look);
    // The visible meshes' instances, then the contact shadows in view (from shadowsFirst_ on).
    void uploadInstances(const Camera& camera, const glm::vec4 planes[6], vec3 eye, const Look& look);
    void setUniforms(const glm::mat4& viewProj, vec3 eye, const Look& look);
    void drawBatches(RenderStats& stats);
    // The uploaded contact shadows in one blended draw, over the terrains' depth.
    void drawShadows(const glm::mat4& viewProj, vec3 eye, const Look& look, RenderStats& stats);
    // Draws the chunks of the gathered terrains that the camera sees (program bound, uniforms set);
    // fromAbove: an orthographic map view, whose detail goes by distance across the ground.
    void drawGrounds(const glm::vec4 planes[6], vec3 eye, float fogEnd, bool fromAbove, RenderStats& stats);
    GpuMesh& upload(const std::shared_ptr<const LodMesh>& mesh);

    std::vector<Shape> shapes_;  // one per PrimitiveMesh::kinds(), then the model meshes
    std::string contentDir_;
    uint64_t id_ = nextId();  // names this renderer in the MeshRenderers' draw caches
    static uint64_t nextId();
    std::map<std::string, int, std::less<>> modelShapes_;  // "file:mesh" -> shape, -1 when missing
    std::set<std::string, std::less<>> loggedModels_;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    size_t shadowsFirst_ = 0;      // the first contact shadow in this camera's instance buffer
    // The mesh program's uniforms; the spot-lit one also has its lamps'.
    struct MeshProgram {
        ShaderProgram program;
        int viewProj = -1, eye = -1, sunDir = -1, sun = -1, ambient = -1, fogColor = -1, fog = -1;
        int spotCount = -1, spotPosition = -1, spotDirection = -1, spotColor = -1, spotCone = -1;
        bool build(const std::string& name, const std::string& defines, std::string& error);
    };
    MeshProgram plain_, spotLit_;
    ShaderProgram sky_;
    unsigned skyVao_ = 0;
    int uSkyInverseViewProj_ = -1, uSkyEye_ = -1, uSkyColor_ = -1, uSkyHorizon_ = -1, uSkySunDir_ = -1, uSkySun_ = -1;
    // The sun and clouds: camera-facing quads at the far plane, made on the processor each frame.
    struct SpriteVertex {
        glm::vec3 direction;  // from the eye
        glm::vec2 corner;     // -1..1 across the quad
        glm::vec4 color;
        glm::vec3 edge;       // where the alpha starts and ends fading out (from the middle, 0..1), glow
    };
    ShaderProgram sprite_;
    unsigned spriteVao_ = 0, spriteBuffer_ = 0;
    int uSpriteViewProj_ = -1, uSpriteEye_ = -1;
    std::vector<SpriteVertex> sprites_;
    // Contact shadows: a soft disc shape, drawn blended by their own program.
    ShaderProgram shadow_;
    int shadowShape_ = -1;
    int uShadowViewProj_ = -1, uShadowEye_ = -1, uShadowFog_ = -1;
    struct ShadowSource {
        glm::mat4 pose;
        const ContactShadow* shadow;
    };
    std::vector<ShadowSource> shadowSources_;
    std::vector<const GroundSurface*> surfaces_;
    std::vector<Item> shadows_;  // this frame's, placed on the ground
    struct Spot {
        glm::vec3 position, direction, color, cone;  // cone: cos of the edge, 1 / (cos inner - cos edge), 1 / range
    };
    std::vector<Spot> spots_;
    std::vector<Item> items_;
    std::vector<Instance> batch_;
    std::vector<Visible> visible_;
    std::vector<Ground> grounds_;
    // A terrain chunk a camera draws: how far it is and its indices at the level chosen.
    struct ChunkDraw {
        float distance = 0;
        LodMesh::Range range;
    };
    std::vector<ChunkDraw> chunkOrder_;
    std::map<const LodMesh*, GpuMesh> gpuMeshes_;
    std::set<const LodMeshSource*> fetched_;  // sources whose meshes were built for a view
};

}  // namespace hunt
