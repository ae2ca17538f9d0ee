#pragma once
#include <cstdint>

#include "platform/audio/SoundRequest.h"

namespace hunt {

// What plays sounds: the silent backend (headless, or when no device opens) or a device mixer.
// A voice is one playing sound, named by a number that is never 0 and never reused by the backend.
// A backend never fails the game: a sound it cannot play is logged (once per file) and gets voice 0.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a sound; its voice, or 0 when it cannot be played.
    virtual uint32_t play(const SoundRequest& request) = 0;
    // Stops a voice; an ended or unknown voice is ignored.
    virtual void stop(uint32_t voice) = 0;
    // Changes a playing voice's gain, 0 to 1.
    virtual void setGain(uint32_t voice, float gain) = 0;
    // Moves a playing voice (its source or the listener moved); an ended or unknown voice is ignored.
    virtual void setPlace(uint32_t voice, const SoundPlace& place) {}
    // Whether the voice is still sounding (a sound that is not looped ends with its file).
    virtual bool playing(uint32_t voice) const = 0;
    // Lets dt seconds of real time pass (the silent backend keeps time with it; a device keeps its own).
    virtual void advance(float dt) {}
    // A short name for logs ("silent", "SDL_mixer").
    virtual const char* name() const = 0;
};

}  // namespace hunt
