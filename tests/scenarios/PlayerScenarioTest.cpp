// The rifle and the bot through the real executable, headless, read from the trace.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/HuntProcess.h"
#include "platform/prefs/PrefsStore.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::HuntProcess;

TEST(ScenarioPlayer, TheBotWinsLevelOneThroughTheControlsAndTheUnlockIsOnDisk) {
    HuntProcess p;
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--autoplay", "--seconds", "40", "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    std::map<int64_t, double> shellSpawns;  // id -> time
    int bullets = 0, shooted = 0, shellsGone = 0;
    for (const json& l : lines) {
        if (l["event"] == "spawn" && l["template"] == "GoodBullet") ++bullets;
        if (l["event"] == "spawn" && l["template"] == "Shell") shellSpawns[l["id"].get<int64_t>()] = l["t"].get<double>();
        if (l["event"] == "log" && l["text"] == "Shooted") ++shooted;
        if (l["event"] == "destroy" && l["object"] == "Shell") {
            const auto it = shellSpawns.find(l["id"].get<int64_t>());
            ASSERT_NE(it, shellSpawns.end());
            EXPECT_NEAR(l["t"].get<double>() - it->second, 2.0, 1.5 / 60) << "a shell goes 2 s after it is thrown";
            ++shellsGone;
        }
    }
    EXPECT_GT(bullets, 0);
    EXPECT_EQ(static_cast<int>(shellSpawns.size()), bullets) << "one shell per shot";
    EXPECT_GT(shellsGone, 0);
    EXPECT_GT(shooted, 0) << "at least one stag was hit in the body";
    const json& state = lines.back();
    ASSERT_EQ(state["event"], "state");
    bool won = false;
    for (const json& o : state["objects"])
        if (o["name"] == "LevelComplet") won = o["active"];
    EXPECT_TRUE(won);
    EXPECT_EQ(state["prefs"]["JL2"], 1);
    auto store = PrefsStore::open(p.path("s.db"));
    EXPECT_EQ(store->getInt("JL2"), 1) << "the unlock is on disk after the process ends";
}

}  // namespace
}  // namespace hunt
