#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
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
    std::vector<std::map<std::string, Value>> audio;
    std::vector<std::string> logs;
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name == "log") logs.push_back(std::get<std::string>(fields[0].value));
        if (name != "audio") return;
        auto& e = audio.emplace_back();
        for (const EventField& f : fields) e[std::string(f.key)] = f.value;
    }
};

// A backend that remembers what it was asked; a test ends a voice by hand.
struct RecordingBackend : AudioBackend {
    std::vector<SoundRequest> requests;
    std::map<uint32_t, float> live;  // voice -> gain
    uint32_t next = 1;
    uint32_t play(const SoundRequest& r) override {
        requests.push_back(r);
        live[next] = r.gain;
        return next++;
    }
    void stop(uint32_t v) override { live.erase(v); }
    void setGain(uint32_t v, float g) override {
        if (live.count(v)) live[v] = g;
    }
    bool playing(uint32_t v) const override { return live.count(v) > 0; }
    const char* name() const override { return "recording"; }
};

struct AudioFixture : ::testing::Test {
    Engine engine;
    Events events;
    AudioSystem* audio = nullptr;
    RecordingBackend* backend = nullptr;

    void SetUp() override {
        registerAudioTypes(TypeRegistry::instance());
        audio = engine.addSystem(std::make_unique<AudioSystem>(engine, "snd"));
        auto b = std::make_unique<RecordingBackend>();
        backend = b.get();
        audio->setBackend(std::move(b));
        engine.addSink(&events);
    }
    void TearDown() override { engine.removeSink(&events); }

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
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(backend->live.empty());
    EXPECT_EQ(events.audio.size(), 1u);  // stopping is not reported
}

TEST_F(AudioFixture, WhoPlaysAndWhoIsReported) {
    struct Case {
        const char* what;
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
        events.audio.clear();
        backend->requests.clear();
        AudioSource* s = source("Horn", "horn.wav", engine.scene().create("Stag"));
        c.prepare(*s);
        s->play();
        EXPECT_EQ(events.audio.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_EQ(backend->requests.size(), c.playing ? 1u : 0u);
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
    run(5);
    EXPECT_EQ(events.audio.size(), 1u);

    s->gameObject()->setActive(false);
    run(1);
    EXPECT_FALSE(s->isPlaying());  // switched off: stopped
    s->gameObject()->setActive(true);
    run(1);
    EXPECT_EQ(events.audio.size(), 2u);

    s->enabled = false;
    run(1);
    EXPECT_FALSE(s->isPlaying());
    s->enabled = true;
    run(1);
    EXPECT_EQ(events.audio.size(), 3u);
    EXPECT_TRUE(s->isPlaying());
}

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
    const uint32_t voice = backend->live.begin()->first;
    s->volume = 0.25f;
    run(1);
    EXPECT_FLOAT_EQ(backend->live[voice], 0.25f);
    s->mute = true;
    run(1);
    EXPECT_FLOAT_EQ(backend->live[voice], 0);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioFixture, RemovingTheObjectStopsItsSound) {
    AudioSource* s = source("Gun");
    s->play();
    GameObject::destroy(s->gameObject());
    EXPECT_TRUE(backend->live.empty());
    run(1);  // the step no longer visits it
}

namespace {

// Sets SDL_AUDIODRIVER for one scope and puts back what was there.
struct AudioDriver {
    std::optional<std::string> old;
    explicit AudioDriver(const char* driver) {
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
        AudioDriver driver(c.driver);
        Engine engine(EngineConfig{.headless = c.headless});
        Events events;
        engine.addSink(&events);
        AudioSystem* audio = engine.addSystem(std::make_unique<AudioSystem>(engine, ""));
        auto* s = engine.scene().create("Gun")->addComponent<AudioSource>();
        s->clip = "no-such-file.wav";
        for (int i = 0; i < 3; ++i) engine.frame(kFrame);
        s->play();  // a file that does not open is a log line, never a failure
        EXPECT_FALSE(s->isPlaying());
        EXPECT_STREQ(audio->backend().name(), c.backend);
        EXPECT_EQ(events.logs.size(), c.logs + 1);
        engine.removeSink(&events);
    }
}

namespace {

// A PCM WAV file: 8000 Hz, mono, 16 bit, `seconds` long, optionally with a LIST chunk before the data.
void writeWav(const std::filesystem::path& path, float seconds, bool extraChunk) {
    const uint32_t rate = 8000, byteRate = rate * 2;
    const uint32_t dataSize = static_cast<uint32_t>(seconds * byteRate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataSize + (extraChunk ? 8 + 5 + 1 : 0));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(byteRate);
    u16(2);
    u16(16);
    if (extraChunk) {
        out.write("LIST", 4);
        u32(5);
        out.write("hunt\0\0", 6);  // odd size: padded to even
    }
    out.write("data", 4);
    u32(dataSize);
    out.write(std::string(dataSize, '\0').data(), dataSize);
}

struct AudioFiles : ::testing::Test {
    hunt::test::ScratchDir scratch{"hunt-audio"};
    std::filesystem::path dir;
    void SetUp() override {
        dir = scratch.path();
        writeWav(dir / "half.wav", 0.5f, false);
        writeWav(dir / "tagged.wav", 0.25f, true);
        std::ofstream(dir / "music.ogg") << "OggS not really";
    }
};

}  // namespace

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
    broken->play();
    auto run = [&](double seconds) {
        for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) engine.frame(kFrame);
    };
    run(0.3);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_FALSE(broken->isPlaying());
    run(0.3);
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_TRUE(wind->isPlaying());
    // Time scale does not slow sound.
    engine.clock().timeScale = 0;
    shot->play();
    run(0.6);
    EXPECT_FALSE(shot->isPlaying());
    // The file that does not open: each play reported, the file logged once.
    EXPECT_EQ(events.audio.size(), 5u);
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
    type->field("enabled")->set(*s, Value(false));
    type->field("volume")->set(*s, Value(0.5));
    EXPECT_FALSE(s->enabled);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    for (const char* f : {"clip", "mute", "enabled", "loop", "playOnAwake", "volume"})
        EXPECT_NE(type->field(f), nullptr) << f;
}

TEST_F(AudioFiles, TheDeviceBackendPlaysStopsAndLoadsEachFileOnce) {
    AudioDriver driver("dummy");  // a device that plays into nothing, at the real rate
    std::string reason;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(reason);
    ASSERT_NE(mixer, nullptr) << reason;
    Engine engine;
    Events events;
    engine.addSink(&events);
    const uint32_t shot = mixer->play({(dir / "half.wav").string(), 0.5f, false});
    const uint32_t wind = mixer->play({(dir / "tagged.wav").string(), 1, true});
    EXPECT_NE(shot, 0u);
    EXPECT_NE(wind, shot);
    EXPECT_TRUE(mixer->playing(shot));
    EXPECT_TRUE(mixer->playing(wind));
    mixer->stop(shot);
    EXPECT_FALSE(mixer->playing(shot));
    EXPECT_TRUE(mixer->playing(wind));
    EXPECT_EQ(mixer->play({(dir / "missing.wav").string()}), 0u);
    EXPECT_EQ(mixer->play({(dir / "missing.wav").string()}), 0u);
    EXPECT_EQ(events.logs.size(), 1u);
    engine.removeSink(&events);
}
