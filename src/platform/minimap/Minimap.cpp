/*
 * Rebuilds the marker list and places the overhead camera in refresh(), then draws from that list
 * in onGUI(). Markers, frame and camera viewport all derive from the same rect in reference units,
 * which keeps them lined up at any screen size.
 */
#include "platform/minimap/Minimap.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Reflect.h"
#include "platform/gui/Gui.h"
#include "platform/render/Camera.h"

namespace hunt {

namespace {
constexpr float kReferenceWidth = 1280, kReferenceHeight = 800;
}  // namespace

void Minimap::reflect(Reflect<Minimap>& r) {
    r.field("follow", &Minimap::follow)
        .field("markerTags", &Minimap::markerTags)
        .field("range", &Minimap::range)
        .field("height", &Minimap::height)
        .field("rect", &Minimap::rect)
        .field("view", &Minimap::view)
        .field("frame", &Minimap::frame).names(FieldFile::Texture)
        .field("playerMarker", &Minimap::playerMarker).names(FieldFile::Texture)
        .field("markerTexture", &Minimap::markerTexture).names(FieldFile::Texture)
        .field("markerSize", &Minimap::markerSize)
        .field("guiDepth", &Minimap::guiDepth);
}

// The z term is subtracted, so a point further along +Z gets a smaller y. With the default rect
// and range, an object 30 units along both +X and +Z lands at x 1010 + 240 * 0.75 = 1190 and y 110
// + 240 * 0.25 = 170. The point is written even when the result is false, and range must not be 0.
bool Minimap::toMap(vec3 world, vec3 centre, vec2& point) const {
    const float dx = world.x - centre.x, dz = world.z - centre.z;
    point = {rect.x + rect.width * (0.5f + 0.5f * dx / range), rect.y + rect.height * (0.5f - 0.5f * dz / range)};
    return std::abs(dx) <= range && std::abs(dz) <= range;
}

void Minimap::start() { refresh(); }

void Minimap::lateUpdate() { refresh(); }

void Minimap::refresh() {
    // Cleared before the lookup, so losing the followed object leaves no stale markers; the camera
    // is then left untouched.
    markers_.clear();
    GameObject* centreObject = follow.empty() ? nullptr : GameObject::findWithTag(follow);
    if (!centreObject) return;
    const vec3 centre = centreObject->transform().position();
    if (GameObject* v = view.get()) {
        v->transform().setPosition(centre + vec3(0, height, 0));
        // Looking straight down, world up would be parallel to the view and leave the roll
        // undefined, so +Z is the up direction.
        v->transform().setRotation(lookRotation(vec3(0, -1, 0), vec3(0, 0, 1)));
        if (auto* cam = v->getComponent<Camera>()) {
            cam->orthographic = true;
            cam->orthographicSize = range;
            // The viewport is a fraction of the screen: the default 240 by 240 rect becomes 0.1875
            // by 0.3.
            cam->viewport = {rect.x / kReferenceWidth, rect.y / kReferenceHeight, rect.width / kReferenceWidth,
                             rect.height / kReferenceHeight};
            cam->farClip = height * 2;
        }
    }
    MinimapMarker own;
    own.object = centreObject->ref();
    own.texture = playerMarker;
    own.player = true;
    toMap(centre, centre, own.point);
    markers_.push_back(own);
    for (const std::string& tag : markerTags)
        for (GameObject* o : GameObject::findGameObjectsWithTag(tag)) {
            MinimapMarker m;
            m.object = o->ref();
            m.texture = markerTexture;
            if (toMap(o->transform().position(), centre, m.point)) markers_.push_back(m);
        }
}

void Minimap::onGUI() {
    Gui::setDepth(guiDepth);
    // Each axis is scaled on its own, so a 1920 by 1080 screen gives 1.5 across and 1.35 down.
    Gui::setMatrix(glm::scale(glm::mat4(1.0f), vec3(static_cast<float>(Gui::screenWidth()) / kReferenceWidth,
                                                     static_cast<float>(Gui::screenHeight()) / kReferenceHeight, 1.0f)));
    if (!frame.empty()) Gui::drawTexture(rect, frame);
    const float h = markerSize / 2;
    for (const MinimapMarker& m : markers_)
        if (!m.texture.empty()) Gui::drawTexture({m.point.x - h, m.point.y - h, markerSize, markerSize}, m.texture);
}

}  // namespace hunt
