// A hunt played with fingers only, through the real executable, headless: the on-screen stick walks
// and a drag on the look area turns, both fingers down at once, as a phone's touches would.
#include <gtest/gtest.h>

#include <string>

#include "app/HuntProcess.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::eventsOf;
using test::HuntProcess;

// The player's pose in a state line: position and facing (degrees, 0 along +z).
struct Pose {
    float x = 0, z = 0, facing = 0;
};

Pose playerIn(const json& state) {
    for (const json& o : state["objects"])
        if (o["name"] == "Player") return {o["pos"][0].get<float>(), o["pos"][2].get<float>(), o["rot"][1].get<float>()};
    ADD_FAILURE() << "no Player in the state";
    return {};
}

TEST(ScenarioTouch, TheStickWalksAndADragOnTheLookAreaTurnsWithBothFingersDown) {
    // The hunt's stick lies at [40, 520, 240, 240] and the look area at [640, 110, 640, 690] (at
    // 1280x800). Finger 0 pushes the stick fully up from its centre for 2 s; finger 1 drags right across
    // the look area, 5 pixels every 0.05 s (every third frame) for 1 s, and lifts.
    std::string script =
        "{\"at\":1.9,\"dump\":true}\n"
        "{\"at\":2,\"down\":[160,640]}\n"
        "{\"at\":2.05,\"move\":[160,520]}\n"
        "{\"at\":4,\"up\":true}\n"
        "{\"at\":2,\"down\":[900,400],\"finger\":1}\n";
    for (int i = 1; i <= 20; ++i)
        script += "{\"at\":" + std::to_string(2 + i * 0.05) + ",\"move\":[" + std::to_string(900 + 5 * i) + ",400],\"finger\":1}\n";
    script += "{\"at\":3.5,\"up\":true,\"finger\":1}\n{\"at\":4.5,\"dump\":true}\n";

    HuntProcess p;
    p.write("fingers.jsonl", script);
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--seconds", "6", "--script", p.path("fingers.jsonl"),
                          "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto states = eventsOf(HuntProcess::jsonLines(r.out), "state");
    ASSERT_EQ(states.size(), 3u);
    const Pose before = playerIn(states[0]), after = playerIn(states[1]), end = playerIn(states[2]);

    // Each 5-pixel move is 0.5 on "Mouse X" for one frame: 0.5 x 120 degrees a second x 1/60 s = 1 degree.
    EXPECT_NEAR(after.facing - before.facing, 20, 0.5) << "the drag turned the view right";
    // Walking forward at 6 units a second for about 2 s, bending right as the view turns.
    EXPECT_GT(after.z - before.z, 9) << "the stick walked forward";
    EXPECT_GT(after.x - before.x, 0.5) << "forward bent right with the view";
    // Both fingers up: nothing moves or turns any more.
    EXPECT_FLOAT_EQ(end.x, after.x);
    EXPECT_FLOAT_EQ(end.z, after.z);
    EXPECT_FLOAT_EQ(end.facing, after.facing);
}

}  // namespace
}  // namespace hunt
