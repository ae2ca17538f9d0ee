// The clock's last ten seconds: red, a swell at each second and a tick asked of the clock's own
// audio source (only while the sound switch is on); nothing while the hunt is paused.
#include <gtest/gtest.h>

#include "HuntFixture.h"
#include "hunt/LowTimeClock.h"
#include "progress/SavedKeys.h"

namespace hunt::test {
namespace {

struct Clock : HuntFixture {
    LowTimeClock* clock = nullptr;
    UILabel* label = nullptr;
    int tickSounds = 0;
    const Color white{1, 1, 1, 1};

    void event(std::string_view name, std::span<const EventField> fields) override {
        HuntFixture::event(name, fields);
        if (name == "audio" && std::get<std::string>(fields[0].value) == "TimeLabel") ++tickSounds;
    }
    // A hunt with `seconds` on the clock (a level outside the catalogue keeps the designer's time).
    void start(float seconds, const char* sound = "True") {
        PlayerPrefs::SetString(SavedKeys::kSoundOn, sound);
        buildHunt(0, seconds);
        stag();
        label = master->timeLabel.get();
        label->color = white;
        label->fontSize = 40;
        clock = label->gameObject()->addComponent<LowTimeClock>();
        clock->master = master;
        label->gameObject()->addComponent<AudioSource>()->clip = "tick.wav";
        frames(1);
    }
};

TEST_F(Clock, TurnsRedSwellsAndTicksEachSecondOfTheLastTen) {
    start(11.5f);
    frames(30);  // 11.0 s left
    EXPECT_FALSE(clock->warning);
    EXPECT_EQ(label->color, white);
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_EQ(label->text, "0:10") << "no mark before the last ten seconds";
    frames(66);  // 9.9 s left: the seconds went down 0.1 s ago
    EXPECT_TRUE(clock->warning);
    EXPECT_EQ(label->color, clock->warnColor);
    EXPECT_EQ(label->text, "! 0:09") << "told by a mark as well as by colour";
    EXPECT_EQ(clock->ticks, 1) << "10 s is not yet the last ten; 9 is";
    EXPECT_EQ(tickSounds, 1);
    EXPECT_GT(label->fontSize, 40) << "it swells right after the second goes";
    frames(30);  // 9.4 s: the swell is over
    EXPECT_EQ(label->fontSize, 40);
    frames(60 * 3);  // 6.4 s
    EXPECT_EQ(clock->ticks, 4);
    EXPECT_EQ(tickSounds, 4);
    frames(60 * 7);  // the time ran out: 0:09 to 0:00 ticked, then the hunt is lost
    EXPECT_EQ(clock->ticks, 10);
    EXPECT_TRUE(master->isGameOver);
    frames(60);
    EXPECT_EQ(clock->ticks, 10) << "no tick after the end";
}

TEST_F(Clock, PausedItNeitherRunsNorTicksAndSilencedItTicksWithoutSound) {
    start(9.5f, "False");
    frames(60);  // 8.5 s
    EXPECT_EQ(clock->ticks, 1);
    EXPECT_EQ(tickSounds, 0) << "the sound switch is off";
    master->PauSe();
    frames(120);
    EXPECT_EQ(clock->ticks, 1);
    EXPECT_NEAR(master->Levelstime, 8.5f, 0.05f);
}

}  // namespace
}  // namespace hunt::test
