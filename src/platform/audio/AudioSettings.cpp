/*
 * Keeps one process-wide question about sound effects, tested for emptiness before each call
 * because calling an empty std::function throws.
 */
#include "platform/audio/AudioSettings.h"

#include <utility>

namespace hunt {

namespace {
AudioSettings::EffectsQuery g_effectsOn;
}

void AudioSettings::setEffectsQuery(EffectsQuery query) { g_effectsOn = std::move(query); }

const AudioSettings::EffectsQuery& AudioSettings::effectsQuery() { return g_effectsOn; }

bool AudioSettings::effectsOn() { return !g_effectsOn || g_effectsOn(); }

}  // namespace hunt
