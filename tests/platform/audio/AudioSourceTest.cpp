/*
 * Follows a sound from an AudioSource or a one-off call through the AudioSystem to a backend, and
 * checks the "audio" events and log lines reported on the way. The AudioFixture tests replace the
 * backend with one that records requests and never ends a voice by itself, so they can inspect
 * gain, place and loop exactly. Fields changed on a source reach its voice when a frame runs,
 * which is why many tests step the engine before they look. Later tests write small sound files to
 * a scratch folder and use the silent and SDL_mixer backends, where voices end or load as they
 * would in the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OneShot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundFileInfo.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "support/ScratchDir.h"

using namespace hunt;

namespace {

constexpr double kFrame = 1.0 / 60;

// Records the engine's "audio" events and log lines.
struct Events : EventSink {
    // One map per event, in order of arrival, keyed by field name so that a test need not know the
    // field order.
    std::vector<std::map<std::string, Value>> audio;
    std::vector<std::string> logs;
    void event(std::string_view name, std::span<const EventField> fields) override {
        // The text is taken by position: it has to be the first field of a "log" event and hold a
        // string, or std::get throws.
        if (name == "log") logs.push_back(std::get<std::string>(fields[0].value));
        if (name != "audio") return;
        auto& e = audio.emplace_back();
        for (const EventField& f : fields) e[std::string(f.key)] = f.value;
    }
};

// A backend that remembers what it was asked; a test ends a voice by hand.
struct RecordingBackend : AudioBackend {
    std::vector<SoundRequest> requests;
    // Having an entry here is what counts as playing; stop() erases it.
    std::map<uint32_t, float> live;  // voice -> gain
    std::map<uint32_t, SoundPlace> places;
    // Voices are numbered from 1, because 0 is what a backend returns when nothing could be
    // started.
    uint32_t next = 1;
    uint32_t play(const SoundRequest& r) override {
        requests.push_back(r);
        live[next] = r.gain;
        places[next] = r.place;
        return next++;
    }
    void setPlace(uint32_t v, const SoundPlace& p) override {
        // An update for a stopped voice is dropped; writing it would create an entry for a voice
        // that no longer exists. setGain needs the same guard even more, since a new entry in the
        // live map would bring the voice back to life.
        if (live.count(v)) places[v] = p;
    }
    void stop(uint32_t v) override { live.erase(v); }
    void setGain(uint32_t v, float g) override {
        if (live.count(v)) live[v] = g;
    }
    bool playing(uint32_t v) const override { return live.count(v) > 0; }
    const char* name() const override { return "recording"; }
};

// The engine owns the system and the system owns the backend; the two raw pointers are views that
// stay good while the engine member lives.
struct AudioFixture : ::testing::Test {
    Engine engine;
    Events events;
    AudioSystem* audio = nullptr;
    RecordingBackend* backend = nullptr;

    void SetUp() override {
        registerAudioTypes(TypeRegistry::instance());
        // The second argument is the sound folder, put in front of each clip name: "shot.wav" is
        // requested as "snd/shot.wav".
        audio = engine.addSystem(std::make_unique<AudioSystem>(engine, "snd"));
        auto b = std::make_unique<RecordingBackend>();
        // The pointer is taken before the move, since afterwards the unique_ptr is empty.
        backend = b.get();
        audio->setBackend(std::move(b));
        engine.addSink(&events);
    }
    // Members are destroyed in reverse order, the sink before the engine, so the engine must let
    // go of it here.
    void TearDown() override { engine.removeSink(&events); }

    // Without a parent the object is created at the top of the scene. Fields other than the clip
    // keep their defaults, and tests set them before the first frame runs.
    AudioSource* source(const char* object, std::string clip = "shot.wav", GameObject* parent = nullptr) {
        auto* s = engine.scene().create(object, parent)->addComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
};

}  // namespace

TEST_F(AudioFixture, PlayReportsOneEventNamingTheObjectAndStartsTheClip) {
    AudioSource* s = source("Gun");
    s->volume = 0.7f;
    s->loop = true;
    s->play();
    ASSERT_EQ(events.audio.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events.audio[0]["object"]), "Gun");
    EXPECT_EQ(std::get<std::string>(events.audio[0]["action"]), "play");
    ASSERT_EQ(backend->requests.size(), 1u);
    EXPECT_EQ(backend->requests[0].path, "snd/shot.wav");
    EXPECT_FLOAT_EQ(backend->requests[0].gain, 0.7f);
    EXPECT_TRUE(backend->requests[0].loop);
    EXPECT_TRUE(s->isPlaying());
    // Unlike a changed field, stop() acts at once: the voice is gone from the backend with no
    // frame in between.
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(backend->live.empty());
    EXPECT_EQ(events.audio.size(), 1u);  // stopping is not reported
}

// Being reported and being heard are separate outcomes. A source that is off gives neither, a
// muted one gives both at zero gain, and one without a clip is reported but sends no request to
// the backend.
TEST_F(AudioFixture, WhoPlaysAndWhoIsReported) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to a plain function pointer.
        void (*prepare)(AudioSource&);
        bool reported;
        bool playing;
        float gain;  // as the backend was asked (when asked)
    };
    const Case cases[] = {
        {"a plain source", [](AudioSource&) {}, true, true, 1},
        // Muting is the mixer's business: reported and playing, at zero gain.
        {"a muted source", [](AudioSource& s) { s.mute = true; }, true, true, 0},
        {"a loud source is clamped", [](AudioSource& s) { s.volume = 3; }, true, true, 1},
        {"a disabled source", [](AudioSource& s) { s.enabled = false; }, false, false, 0},
        {"an inactive object", [](AudioSource& s) { s.gameObject()->setActive(false); }, false, false, 0},
        {"an object under an inactive parent",
         [](AudioSource& s) { s.gameObject()->transform().parent()->setActive(false); }, false, false, 0},
        // Reported (the game asked) but there is nothing to sound.
        {"a source with no clip", [](AudioSource& s) { s.clip.clear(); }, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one engine and one backend, so the records are emptied to let each row
        // count from zero.
        events.audio.clear();
        backend->requests.clear();
        // Each row gets its own parent and source, because some rows switch them off and that must
        // not leak into the next row.
        AudioSource* s = source("Horn", "horn.wav", engine.scene().create("Stag"));
        c.prepare(*s);
        s->play();
        EXPECT_EQ(events.audio.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_EQ(backend->requests.size(), c.playing ? 1u : 0u);
        // A failed EXPECT does not end the test, so the emptiness check keeps a failing row from
        // indexing an empty vector.
        if (c.playing && !backend->requests.empty()) {
            EXPECT_FLOAT_EQ(backend->requests[0].gain, c.gain);
        }
        s->stop();
    }
}

TEST_F(AudioFixture, PlayOnAwakePlaysOnceInTheFirstStepAndAgainEachTimeTheSourceComesBackOn) {
    AudioSource* s = source("Ambience", "wind.wav");
    s->playOnAwake = true;
    s->loop = true;
    EXPECT_TRUE(events.audio.empty());  // not at awake itself
    run(1);
    EXPECT_EQ(events.audio.size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    // Further steps must not start it again: the automatic play happens once for each time the
    // source comes on.
    run(5);
    EXPECT_EQ(events.audio.size(), 1u);

    // Activation is noticed by the step, so a frame runs after the switch off and another after
    // the switch on. Toggling both without a frame between them would not exercise the stop.
    s->gameObject()->setActive(false);
    run(1);
    EXPECT_FALSE(s->isPlaying());  // switched off: stopped
    s->gameObject()->setActive(true);
    run(1);
    EXPECT_EQ(events.audio.size(), 2u);

    // The component's own flag has the same effect as the object's activation: stopped when off, a
    // new play and a third event when on again.
    s->enabled = false;
    run(1);
    EXPECT_FALSE(s->isPlaying());
    s->enabled = true;
    run(1);
    EXPECT_EQ(events.audio.size(), 3u);
    EXPECT_TRUE(s->isPlaying());
}

// The source's own object stays active here and just its parent is off, so the wait depends on the
// state of the whole hierarchy. The play is kept back over three steps, not lost.
TEST_F(AudioFixture, PlayOnAwakeWaitsForAnInactiveObject) {
    GameObject* menu = engine.scene().create("Menu");
    menu->setActive(false);
    AudioSource* s = source("Click", "click.wav", menu);
    s->playOnAwake = true;
    run(3);
    EXPECT_TRUE(events.audio.empty());
    menu->setActive(true);
    run(1);
    EXPECT_EQ(events.audio.size(), 1u);
}

TEST_F(AudioFixture, VolumeAndMuteChangesReachAPlayingVoice) {
    AudioSource* s = source("Gun");
    s->loop = true;
    s->play();
    // One voice is live, so the first key in the map is its id. The checks below use that id to
    // show that the same voice is adjusted and not restarted.
    const uint32_t voice = backend->live.begin()->first;
    // These are plain fields; assigning them tells the backend nothing until the next step
    // compares or passes them on.
    s->volume = 0.25f;
    run(1);
    EXPECT_FLOAT_EQ(backend->live[voice], 0.25f);
    s->mute = true;
    run(1);
    EXPECT_FLOAT_EQ(backend->live[voice], 0);
    EXPECT_TRUE(s->isPlaying());
}

// Angles run clockwise from straight ahead in degrees from 0 up to 360, so left is 270 and not
// -90. Distance is a fraction of the fade range: 60 units away gives (60 - 10) / (110 - 10) = 0.5,
// 35 gives 0.25, and 500 is held at 1. At 5 units, (3, 0, 4) is inside the near range, so both
// angle and distance are 0.
TEST(SoundPlace, DirectionAndDistanceAsTheListenerHearsThem) {
    struct Case {
        const char* what;
        vec3 at;
        float yaw;  // the listener's turn about y, degrees
        float angle, distance;
    };
    // Near range 10, far range 110: the distance rises by 0.01 a unit beyond 10.
    const Case cases[] = {
        {"within the near range: from the middle", {3, 0, 4}, 0, 0, 0},
        {"ahead", {0, 0, 60}, 0, 0, 0.5f},
        {"to the right", {60, 0, 0}, 0, 90, 0.5f},
        {"behind", {0, 0, -35}, 0, 180, 0.25f},
        {"to the left", {-60, 0, 0}, 0, 270, 0.5f},
        {"beyond the far range", {0, 0, 500}, 0, 0, 1},
        // The listener turned a quarter to its right (+x ahead): what was to the right is ahead.
        {"to the right of a turned listener", {60, 0, 0}, 90, 0, 0.5f},
        {"ahead of a turned listener", {0, 0, 60}, 90, 270, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A positive turn about +Y carries +Z, the direction ahead, towards +X, the right-hand
        // side.
        const quat facing = glm::angleAxis(glm::radians(c.yaw), vec3(0, 1, 0));
        const SoundPlace p = SoundPlace::of(c.at, vec3(0), facing, 10, 110);
        EXPECT_TRUE(p.placed);
        EXPECT_NEAR(p.angle, c.angle, 0.01);
        EXPECT_NEAR(p.distance, c.distance, 1e-4);
        // Attenuation is the share of the volume that remains, so it falls in a straight line from
        // 1 at the near range to 0 at the far range.
        EXPECT_NEAR(p.attenuation(), 1 - c.distance, 1e-4);
    }
}

TEST_F(AudioFixture, ASpatialSourceIsPannedAndFadedFromTheListenerAndFollowed) {
    GameObject* ears = engine.scene().create("Ears");
    ears->addComponent<AudioListener>();
    AudioSource* s = source("Stag", "call.wav");
    s->spatial = true;
    s->loop = true;
    s->volume = 0.8f;
    s->minDistance = 10;
    s->maxDistance = 110;
    s->gameObject()->transform().setPosition(vec3(60, 0, 0));
    // No frame has run yet, so the listener and both positions have to be taken into account by
    // play() itself.
    s->play();
    ASSERT_EQ(backend->requests.size(), 1u);
    const SoundRequest& r = backend->requests[0];
    EXPECT_TRUE(r.place.placed);
    EXPECT_NEAR(r.place.angle, 90, 0.01);
    EXPECT_NEAR(r.gain, 0.4f, 1e-4);  // 0.8 halved by distance
    // The event shows what was asked: clip, volume and the world position.
    ASSERT_EQ(events.audio.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events.audio[0]["clip"]), "call.wav");
    // The reported volume is the one after the fade, 0.8 * 0.5, and not the source's own setting.
    EXPECT_NEAR(std::get<double>(events.audio[0]["volume"]), 0.4, 1e-3);
    EXPECT_EQ(std::get<vec3>(events.audio[0]["pos"]), vec3(60, 0, 0));

    // The listener walks up to it: louder, and from the middle once within the near range.
    ears->transform().setPosition(vec3(55, 0, 0));
    // The listener is now 5 units from the source, inside the near range of 10, so the full 0.8
    // returns and the direction is dropped.
    run(1);
    const uint32_t voice = backend->live.begin()->first;
    EXPECT_FLOAT_EQ(backend->live[voice], 0.8f);
    EXPECT_EQ(backend->places[voice].angle, 0);
    EXPECT_EQ(backend->places[voice].distance, 0);
    // While the listener is off (its object deactivated), it is heard from where the listener was.
    ears->transform().setPosition(vec3(0, 0, 0));
    // This step, with the listener still on, is what records the origin as its last position.
    // Without it the remembered point would be (55, 0, 0), 115 units from where the source goes
    // next, and the gain would be 0 instead of 0.4.
    run(1);
    ears->setActive(false);
    // The source moves after the listener went off, so the check shows that the remembered
    // listener position is still combined with the source's current one: 60 units to the left,
    // angle 270.
    s->gameObject()->transform().setPosition(vec3(-60, 0, 0));
    run(1);
    EXPECT_TRUE(backend->places[voice].placed);
    EXPECT_NEAR(backend->places[voice].angle, 270, 0.01);
    EXPECT_NEAR(backend->live[voice], 0.4f, 1e-4);
    // In a scene where no listener has been on, it sounds from the middle at its own volume.
    audio->sceneUnloading();
    // Unloading is signalled by hand, so the objects are still there; the listener is inactive and
    // cannot replace the forgotten position. The voice then has no place and gets the unfaded 0.8.
    run(1);
    EXPECT_FALSE(backend->places[voice].placed);
    EXPECT_FLOAT_EQ(backend->live[voice], 0.8f);
}

// The switch is asked through a callback and not stored, so flipping the local variable is enough
// to change what the sources do. Sources marked as effects obey it; the music, unmarked, starts
// and keeps playing throughout.
TEST_F(AudioFixture, AnEffectSoundsOnlyWhileEffectsAreOnAndMusicIgnoresTheSwitch) {
    bool effectsOn = false;
    AudioSettings::setEffectsQuery([&] { return effectsOn; });
    AudioSource* wind = source("Wind", "wind.wav");
    wind->effect = wind->loop = wind->playOnAwake = true;
    AudioSource* music = source("Music", "music.wav");
    music->loop = music->playOnAwake = true;
    AudioSource* sting = source("Sting", "win.wav");
    sting->effect = true;
    // With effects off, two steps start the music alone. The refused plays below leave no event
    // either, unlike a source without a clip.
    run(2);
    sting->play();
    EXPECT_FALSE(wind->isPlaying());
    EXPECT_FALSE(sting->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    ASSERT_EQ(events.audio.size(), 1u);  // the music only
    // A one-off effect tells its caller through the return value whether it was let through.
    EXPECT_FALSE(AudioSystem::playEffect(*wind->gameObject(), {.clip = "step.wav"}));
    EXPECT_EQ(events.audio.size(), 1u);

    effectsOn = true;  // the wind comes back on by itself
    // The wind has playOnAwake, so allowing effects again counts as coming back on and starts it
    // without a call.
    run(1);
    EXPECT_TRUE(wind->isPlaying());
    sting->play();
    EXPECT_TRUE(sting->isPlaying());
    EXPECT_TRUE(AudioSystem::playEffect(*wind->gameObject(), {.clip = "step.wav", .volume = 0.5f}));
    // The four events in order are the music, the wind, the sting and the one-off step sound,
    // which puts the step at index 3.
    ASSERT_EQ(events.audio.size(), 4u);
    EXPECT_EQ(std::get<std::string>(events.audio[3]["object"]), "Wind");
    EXPECT_EQ(std::get<std::string>(events.audio[3]["clip"]), "step.wav");
    EXPECT_NEAR(std::get<double>(events.audio[3]["volume"]), 0.5, 1e-3);
    // A sound that is not spatial carries no position field. count() is used because operator[]
    // would insert the missing key.
    EXPECT_EQ(events.audio[3].count("pos"), 0u);

    effectsOn = false;  // switching effects off stops them at the next step; the music plays on
    run(1);
    EXPECT_FALSE(wind->isPlaying());
    EXPECT_FALSE(sting->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    // The query is static state and refers to a local variable of this test, so it is cleared
    // before that variable goes out of scope.
    AudioSettings::setEffectsQuery({});
}

TEST_F(AudioFixture, APlacedOneOffSoundIsHeardFromItsPoint) {
    engine.scene().create("Ears")->addComponent<AudioListener>();
    GameObject* herd = engine.scene().create("Herd");
    // The point lies 30 units to the left with a fade from 10 to 50, so (30 - 10) / (50 - 10) =
    // 0.5 and the default volume is halved. The position comes from the request, not from the Herd
    // object that is named as the player.
    OneShot call{.clip = "call.wav", .spatial = true, .position = vec3(-30, 0, 0), .minDistance = 10, .maxDistance = 50};
    EXPECT_TRUE(AudioSystem::playEffect(*herd, call));
    ASSERT_EQ(backend->requests.size(), 1u);
    EXPECT_NEAR(backend->requests[0].place.angle, 270, 0.01);
    EXPECT_NEAR(backend->requests[0].gain, 0.5f, 1e-4);
    EXPECT_FALSE(backend->requests[0].loop);
    ASSERT_EQ(events.audio.size(), 1u);
    EXPECT_EQ(std::get<vec3>(events.audio[0]["pos"]), vec3(-30, 0, 0));
}

TEST_F(AudioFixture, RemovingTheObjectStopsItsSound) {
    AudioSource* s = source("Gun");
    s->play();
    // The sound has to end with the destruction itself, before any frame runs. The source pointer
    // is not used after this.
    GameObject::destroy(s->gameObject());
    EXPECT_TRUE(backend->live.empty());
    run(1);  // the step no longer visits it
}

namespace {

// Sets SDL_AUDIODRIVER for one scope and puts back what was there.
struct AudioDriver {
    // Empty means the variable was not set at all, which differs from being set to an empty
    // string: the destructor then unsets it.
    std::optional<std::string> old;
    explicit AudioDriver(const char* driver) {
        // The value is copied into a string because the pointer from getenv may no longer hold
        // after setenv.
        if (const char* v = std::getenv("SDL_AUDIODRIVER")) old = v;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (old)
            setenv("SDL_AUDIODRIVER", old->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

}  // namespace

// Headless mode decides first and chooses silence without trying a device. With a window the
// device is tried, and failure falls back to the same silent backend plus one log line.
TEST(AudioBackendChoice, HeadlessIsSilentWithoutALogAndAWindowWithoutADeviceSaysSoOnce) {
    struct Case {
        const char* what;
        bool headless;
        const char* driver;  // SDL_AUDIODRIVER
        const char* backend;
        size_t logs;
    };
    const Case cases[] = {
        {"headless, even with a device", true, "dummy", "silent", 0},
        {"a window and no device", false, "hunt-no-such-driver", "silent", 1},
        {"a window and a device", false, "dummy", "SDL_mixer", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the engine exists so that the choice of backend sees it. Being declared first
        // it is also destroyed last, so the variable is restored after the engine and its audio
        // are gone.
        AudioDriver driver(c.driver);
        Engine engine(EngineConfig{.headless = c.headless});
        Events events;
        engine.addSink(&events);
        AudioSystem* audio = engine.addSystem(std::make_unique<AudioSystem>(engine, ""));
        auto* s = engine.scene().create("Gun")->addComponent<AudioSource>();
        s->clip = "no-such-file.wav";
        // Several frames run so that a message repeated on every step would show up in the count.
        for (int i = 0; i < 3; ++i) engine.frame(kFrame);
        s->play();  // a file that does not open is a log line, never a failure
        EXPECT_FALSE(s->isPlaying());
        EXPECT_STREQ(audio->backend().name(), c.backend);
        // The extra line is the one for the clip that does not open, which every row gets.
        EXPECT_EQ(events.logs.size(), c.logs + 1);
        engine.removeSink(&events);
    }
}

namespace {

// A PCM WAV file: 8000 Hz, mono, 16 bit, `seconds` long, optionally with a LIST chunk before the data.
void writeWav(const std::filesystem::path& path, float seconds, bool extraChunk, uint32_t rate = 8000) {
    // One mono sample takes 2 bytes, so the default rate gives 16000 bytes a second and half a
    // second takes 8000 bytes of data.
    const uint32_t byteRate = rate * 2;
    const uint32_t dataSize = static_cast<uint32_t>(seconds * byteRate);
    std::ofstream out(path, std::ios::binary);
    // Numbers are written in the machine's byte order, which is what WAV expects on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. The optional chunk adds an 8-byte header, 5 bytes of content
    // and 1 of padding.
    u32(36 + dataSize + (extraChunk ? 8 + 5 + 1 : 0));
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, sample rate, bytes per second, 2 bytes
    // per sample frame, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(byteRate);
    u16(2);
    u16(16);
    if (extraChunk) {
        out.write("LIST", 4);
        // The stored size stays 5 although 6 bytes follow. A reader that skips just 5 would look
        // for the data chunk one byte too early and not find it.
        u32(5);
        out.write("hunt\0\0", 6);  // odd size: padded to even
    }
    out.write("data", 4);
    u32(dataSize);
    out.write(std::string(dataSize, '\0').data(), dataSize);
}

// Puts fresh sound files in a scratch folder before each test. The WAV samples are all zero, as
// the tests depend on length and format and not on what is heard.
struct AudioFiles : ::testing::Test {
    hunt::test::ScratchDir scratch{"hunt-audio"};
    std::filesystem::path dir;
    void SetUp() override {
        dir = scratch.path();
        writeWav(dir / "half.wav", 0.5f, false);
        writeWav(dir / "tagged.wav", 0.25f, true);
        writeWav(dir / "device.wav", 0.5f, false, 22050);  // at the device's own rate
        // The file exists and can be opened but holds no real audio, so its length cannot be
        // known.
        std::ofstream(dir / "music.ogg") << "OggS not really";
    }
};

}  // namespace

// Opening and knowing the length are separate answers: a file may open with an unknown length, and
// the seconds are then 0, as they are for a missing file.
TEST_F(AudioFiles, ProbingReadsTheLengthOfWavFilesOnly) {
    struct Case {
        const char* file;
        bool opens, known;
        float seconds;
    };
    const Case cases[] = {
        {"half.wav", true, true, 0.5f},
        {"tagged.wav", true, true, 0.25f},
        {"music.ogg", true, false, 0},
        {"missing.wav", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SoundFileInfo info = SoundFileInfo::probe((dir / c.file).string());
        EXPECT_EQ(info.opens, c.opens);
        EXPECT_EQ(info.knownLength, c.known);
        EXPECT_NEAR(info.seconds, c.seconds, 1e-4);
    }
}

// No device is involved, yet a sound that does not loop ends once its file's length has passed, so
// game code sees the same endings. Lengths come from the files in the scratch folder.
TEST_F(AudioFiles, TheSilentBackendKeepsTimeLikeADevice) {
    Engine engine;
    Events events;
    engine.addSink(&events);
    engine.addSystem(std::make_unique<AudioSystem>(engine, dir.string()));
    auto* shot = engine.scene().create("Gun")->addComponent<AudioSource>();
    shot->clip = "half.wav";
    auto* wind = engine.scene().create("Wind")->addComponent<AudioSource>();
    wind->clip = "half.wav";
    wind->loop = true;
    auto* broken = engine.scene().create("Broken")->addComponent<AudioSource>();
    broken->clip = "missing.wav";

    shot->play();
    wind->play();
    broken->play();
    // The second play of the missing file is deliberate: it adds an event and a request but no
    // second log line.
    broken->play();
    auto run = [&](double seconds) {
        // Rounding matters because 0.3 / (1 / 60) may come out just under 18, and a plain cast
        // would then drop a frame.
        for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) engine.frame(kFrame);
    };
    run(0.3);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_FALSE(broken->isPlaying());
    // After 0.6 seconds in total the half-second shot is over, while the looping wind has started
    // its second round.
    run(0.3);
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_TRUE(wind->isPlaying());
    // Time scale does not slow sound.
    engine.clock().timeScale = 0;
    // Even with scaled time standing still, 0.6 real seconds of frames must outlast the
    // half-second clip.
    shot->play();
    run(0.6);
    EXPECT_FALSE(shot->isPlaying());
    // The file that does not open: each play reported, the file logged once.
    EXPECT_EQ(events.audio.size(), 5u);
    // Every request is remembered, in order, with what it asked for.
    auto& silent = dynamic_cast<SilentAudioBackend&>(AudioSystem::of(engine)->backend());
    // The five are shot, wind, broken, broken and shot again; a request is kept even when its file
    // does not open.
    ASSERT_EQ(silent.requests().size(), 5u);
    EXPECT_EQ(silent.requests()[1].path, (dir / "half.wav").string());
    EXPECT_TRUE(silent.requests()[1].loop);
    EXPECT_EQ(silent.requests()[2].path, (dir / "missing.wav").string());
    // A sounding voice shows its gain and place as they stand now; an ended one shows nothing.
    const uint32_t v = silent.play({(dir / "half.wav").string(), 1, true, {}});
    silent.setGain(v, 0.3f);
    silent.setPlace(v, SoundPlace::of(vec3(0, 0, -50), vec3(0), quat(1, 0, 0, 0), 0, 100));
    ASSERT_NE(silent.voice(v), nullptr);
    EXPECT_FLOAT_EQ(silent.voice(v)->gain, 0.3f);
    EXPECT_NEAR(silent.voice(v)->place.angle, 180, 0.01);
    silent.stop(v);
    EXPECT_EQ(silent.voice(v), nullptr);
    ASSERT_EQ(events.logs.size(), 1u);
    EXPECT_NE(events.logs[0].find("missing.wav"), std::string::npos);
    engine.removeSink(&events);
}

TEST(AudioTrace, TheTraceShowsEveryField) {
    registerAudioTypes(TypeRegistry::instance());
    const TypeInfo* type = TypeRegistry::instance().find("AudioSource");
    ASSERT_NE(type, nullptr);
    Engine engine;
    auto* s = engine.scene().create("Gun")->addComponent<AudioSource>();
    // The fields are written through reflection and read back from the members, which shows that
    // both names lead to the real data. The volume arrives as a double and is stored as a float.
    type->field("enabled")->set(*s, Value(false));
    type->field("volume")->set(*s, Value(0.5));
    EXPECT_FALSE(s->enabled);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    for (const char* f : {"clip", "mute", "enabled", "loop", "playOnAwake", "volume", "effect", "spatial", "minDistance",
                          "maxDistance"})
        EXPECT_NE(type->field(f), nullptr) << f;
}

// Uses the mixer backend directly, without an AudioSystem, so what is checked is its own handling
// of voice ids, channels and files.
TEST_F(AudioFiles, TheDeviceBackendPlaysStopsAndLoadsEachFileOnce) {
    // SDL reads the variable when the device is opened, so it must be set before open(). It is
    // restored after the mixer, declared later, has been destroyed.
    AudioDriver driver("dummy");  // a device that plays into nothing, at the real rate
    std::string reason;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(reason);
    ASSERT_NE(mixer, nullptr) << reason;
    Engine engine;
    Events events;
    engine.addSink(&events);
    const uint32_t shot = mixer->play({(dir / "half.wav").string(), 0.5f, false, {}});
    // Short clips loop here so that they cannot run out in real time before the checks below.
    const uint32_t wind = mixer->play({(dir / "tagged.wav").string(), 1, true, {}});
    const uint32_t music = mixer->play({(dir / "device.wav").string(), 1, true, {}});  // loaded unconverted
    EXPECT_NE(shot, 0u);
    EXPECT_NE(wind, shot);
    EXPECT_NE(music, 0u);
    EXPECT_TRUE(mixer->playing(music));
    EXPECT_TRUE(mixer->playing(shot));
    EXPECT_TRUE(mixer->playing(wind));
    // A placed voice is panned on its channel; placing an ended voice is ignored.
    const SoundPlace left = SoundPlace::of(vec3(-50, 0, 0), vec3(0), quat(1, 0, 0, 0), 0, 100);
    const uint32_t call = mixer->play({(dir / "tagged.wav").string(), 1, true, left});
    EXPECT_NE(call, 0u);
    // A default SoundPlace is not placed, so this takes the panning off again while the voice
    // keeps playing.
    mixer->setPlace(call, SoundPlace{});
    EXPECT_TRUE(mixer->playing(call));
    mixer->stop(call);
    // The id must stay dead after stop(): placing it neither revives the voice nor disturbs
    // another one.
    mixer->setPlace(call, left);
    EXPECT_FALSE(mixer->playing(call));
    mixer->stop(shot);
    EXPECT_FALSE(mixer->playing(shot));
    EXPECT_TRUE(mixer->playing(wind));
    EXPECT_TRUE(mixer->playing(music));
    mixer->stop(music);
    EXPECT_FALSE(mixer->playing(music));
    // 0 stands for a sound that could not start. Trying the same missing file again gives 0 again
    // but no second log line.
    EXPECT_EQ(mixer->play({(dir / "missing.wav").string()}), 0u);
    EXPECT_EQ(mixer->play({(dir / "missing.wav").string()}), 0u);
    EXPECT_EQ(events.logs.size(), 1u);
    engine.removeSink(&events);
}
