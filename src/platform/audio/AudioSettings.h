#pragma once
#include <functional>

namespace hunt {

// Whether sound effects may play: the shooting kit asks here before its shot and hit sounds. The
// game owns the answer (a switch of its own saved settings) and installs the question once; it is
// asked every time, so the answer never lags behind the setting. With none installed effects play.
class AudioSettings {
public:
    using EffectsQuery = std::function<bool()>;
    // Installs the question (an empty one: effects always play).
    static void setEffectsQuery(EffectsQuery query);
    static const EffectsQuery& effectsQuery();
    static bool effectsOn();
};

}  // namespace hunt
