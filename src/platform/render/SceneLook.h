#pragma once
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;
class Scene;

// How the world looks around a place: sky, distance fog and sunlight. A scene may hold several
// (the hunt has one at each area's centre); a camera is drawn with the one on an active object
// nearest to it. A scene without any uses the camera's clearColor, no fog and a default sun.
// A sky may show a sun disc and clouds. An orthographic camera (a map seen from above) takes only the sunlight: it keeps its own
// clearColor and has no fog.
class SceneLook : public Component {
public:
    static void reflect(Reflect<SceneLook>& r);

    Color skyColor{0.55f, 0.72f, 0.9f, 1};   // what a camera clears to (unless it clears depth only)
    Color fogColor{0.7f, 0.8f, 0.9f, 1};     // what distant things fade into
    float fogStart = 40;                      // units from the camera where fog begins
    float fogEnd = 160;                       // units where everything is fog colour (> fogStart; 0 turns fog off)
    vec3 sunDirection{0.35f, -1.0f, 0.45f};   // the way sunlight travels, world axes (need not be unit)
    Color sunColor{0.7f, 0.68f, 0.6f, 1};      // light on faces turned to the sun (added to ambient)
    Color ambientColor{0.4f, 0.42f, 0.45f, 1};  // light everywhere, from the sky above
    // Drawn in a sky with fog, where nothing else covers it:
    float sunSize = 0;                        // the sun's disc, degrees from its middle to its edge, with a glow round it; 0: none
    int32_t cloudCount = 0;                      // clouds spread round the sky low over the horizon
    Color cloudColor{1, 1, 1, 0.85f};         // their lit tops (undersides a little darker); alpha: how thick
    int32_t cloudSeed = 1;                       // where the clouds lie and how they are shaped

    // The look on an active object nearest to a world point, or null when the scene has none.
    static const SceneLook* nearest(const Scene& scene, vec3 point);
};

}  // namespace hunt
