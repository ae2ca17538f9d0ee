#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace hunt {

namespace {

int mixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Pans a channel towards a place, or back to the middle (a channel keeps its effects between sounds).
void pan(int channel, const SoundPlace& place) {
    const auto angle = static_cast<Sint16>(std::lround(place.placed ? place.angle : 0.0f)) % 360;
    Mix_SetPosition(channel, angle, 0);
}

// A 16-bit mono file at the device's rate for a 16-bit stereo device (what tools/make-sounds
// writes): each sample copied to both sides into a buffer of exactly the stereo size. Mix_LoadWAV
// would convert through a float buffer four times the file's size and keep all of it with the
// sound (11.5 MB for the 2.9 MB hunt music). Null for any other file, which Mix_LoadWAV converts.
Mix_Chunk* loadMonoAsStereo(const std::string& path) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || channels != 2 || format != AUDIO_S16SYS) return nullptr;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) return nullptr;
    Mix_Chunk* c = nullptr;
    if (spec.freq == rate && spec.channels == 1 && spec.format == AUDIO_S16SYS) {
        const Uint32 samples = length / 2;
        if (auto* out = static_cast<Sint16*>(SDL_malloc(static_cast<size_t>(samples) * 4))) {
            const auto* in = reinterpret_cast<const Sint16*>(data);
            for (Uint32 i = 0; i < samples; ++i) out[2 * i] = out[2 * i + 1] = in[i];
            c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), samples * 4);
            if (c)
                c->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
            else
                SDL_free(out);
        }
    }
    SDL_FreeWAV(data);
    return c;
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints its own errors on standard error (nine lines on a machine without a sound
// card, before SDL can tell that no device opened). SDL loads it by this name, so it shares this copy:
// with a silent error handler the game's one line is all that is said, and SDL's error text still
// names what failed. The library stays loaded, as the handler is set inside it.
void silenceAlsa() {
    static const bool once = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;  // no ALSA here: nothing to silence
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
        return true;
    }();
    (void)once;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& reason) {
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    // The device runs at the sound files' own rate (tools/make-sounds writes 16-bit mono at
    // 22050 Hz), so loading a file only doubles it to stereo (loadMonoAsStereo): at 44100 Hz each
    // file was resampled through a float buffer sixteen times its size that the loaded sound kept
    // (46 MB for the hunt music). 512 frames at this rate is the same 23 ms of latency as 1024 at
    // 44100 Hz.
    if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() : channelVoice_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = loadMonoAsStereo(path);
    if (!c) c = Mix_LoadWAV(path.c_str());
    if (!c) Log::write("audio: cannot load sound file '" + path + "': " + Mix_GetError());
    chunks_.emplace(path, c);
    return c;
}

uint32_t MixerAudioBackend::play(const SoundRequest& request) {
    Mix_Chunk* c = chunk(request.path);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, request.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_Volume(channel, mixVolume(request.gain));
    pan(channel, request.place);
    const uint32_t voice = nextVoice_++;
    channelVoice_[channel] = voice;
    return voice;
}

int MixerAudioBackend::channelOf(uint32_t voice) const {
    if (voice == 0) return -1;
    const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioBackend::stop(uint32_t voice) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[channel] = 0;
}

void MixerAudioBackend::setGain(uint32_t voice, float gain) {
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixVolume(gain));
}

void MixerAudioBackend::setPlace(uint32_t voice, const SoundPlace& place) {
    const int channel = channelOf(voice);
    if (channel >= 0) pan(channel, place);
}

bool MixerAudioBackend::playing(uint32_t voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace hunt
