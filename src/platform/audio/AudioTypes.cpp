/*
 * Hands the audio components to the type registry, sparing callers their headers.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace hunt {

void registerAudioTypes(TypeRegistry& registry) {
    // Content names types by these strings, so keep them if a class is renamed.
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

}  // namespace hunt
