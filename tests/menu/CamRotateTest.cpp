// The menu camera: its area buttons, the glide to the station, the orbit about the centre, and
// which stations it finds at start.
#include <glm/gtc/quaternion.hpp>

#include "MenuFixture.h"

using namespace hunt;
using hunt::test::MenuFixture;

namespace {

// The tolerance applies to each axis on its own and is not a distance, so a failure also shows
// which axis is off.
void expectNear(vec3 a, vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Turns only the offset from the centre and adds the centre back, so the height and the distance
// from the centre stay the same.
vec3 aboutY(vec3 p, vec3 centre, float degrees) {
    return centre + glm::angleAxis(glm::radians(degrees), vec3(0, 1, 0)) * (p - centre);
}

}  // namespace

// No frame runs here, so the results come from the handler calls alone. The handlers are looked up
// by name in the type registry, so a renamed or unregistered one fails too.
TEST_F(MenuFixture, CameraButtonsSetTheMenuArea) {
    struct Case {
        const char* handler;
        int from, to;
        bool showsGoHunting;
    };
    // SwapeCamPos steps up and wraps from 4 to 1, yet from 5 it goes on to 6. NextLevel and
    // PrevLevel leave the range here, 4 to 5 and 1 to 0, whereas the MenuManager handlers of the
    // same names stop at 4 and 1.
    const Case cases[] = {
        {"Jungle", 3, 1, true},      {"Desert", 1, 2, true},      {"Mountain", 5, 3, true},   {"Snow", 2, 4, true},
        {"SwapeCamPos", 4, 1, false}, {"SwapeCamPos", 0, 1, false}, {"SwapeCamPos", 5, 6, false}, {"SwapeCamPos", 2, 3, false},
        {"NextLevel", 4, 5, false},  {"NextLevel", 1, 2, false},  {"PrevLevel", 1, 0, false}, {"PrevLevel", 3, 2, false},
    };
    buildMenu();
    const TypeInfo* type = TypeRegistry::instance().find("CamRotate");
    ASSERT_NE(type, nullptr);
    for (const Case& c : cases) {
        menu->SwapeLevels = c.from;
        // Hidden before each case, so a shown button can only come from this call.
        named("GoHunting")->setActive(false);
        const HandlerDesc* h = type->handler(c.handler);
        ASSERT_NE(h, nullptr) << c.handler;
        h->call(*cam);
        EXPECT_EQ(menu->SwapeLevels, c.to) << c.handler << " from " << c.from;
        EXPECT_EQ(shown("GoHunting"), c.showsGoHunting) << c.handler;
    }
}

TEST_F(MenuFixture, StartFacesTheDesertCentreAndFindsTheStations) {
    buildMenu();
    named("MenuCamera")->transform().setLocalPosition(vec3(50, 10, -50));
    menu->SwapeLevels = 5;  // no area: only the start moves it
    frames(1);
    EXPECT_FLOAT_EQ(cam->Speed, 5.1f);
    // The numbers cross: target2 is CamP3, the mountain centre, and target3 is CamP2, the jungle
    // centre.
    EXPECT_EQ(cam->target2.get(), named("CamP3"));
    EXPECT_EQ(cam->target3.get(), named("CamP2"));
    EXPECT_EQ(cam->JunglePos.get(), named("JunglePos"));
    EXPECT_EQ(cam->DesertPos.get(), named("DesertPos"));
    EXPECT_EQ(cam->MountainPos.get(), nullptr) << "with a DesertPos in the scene, MountainPos is not looked up";
    const vec3 toDesert = glm::normalize(vec3(100, 2, 0) - vec3(50, 10, -50));
    expectNear(named("MenuCamera")->transform().forward(), toDesert, 1e-4f, "facing target1");
}

TEST_F(MenuFixture, WithoutDesertPosTheMountainStationIsFound) {
    buildMenu();
    GameObject* designerDesert = make("DesignerDesert");
    cam->DesertPos = designerDesert;
    // The lookup by name happens at the start, so the rename must come before the first frame. It
    // then finds no DesertPos, which is what makes the camera look for MountainPos.
    named("DesertPos")->setName("DesertPosOld");
    frames(1);
    EXPECT_EQ(cam->MountainPos.get(), named("MountainPos"));
    EXPECT_EQ(cam->DesertPos.get(), designerDesert) << "the designer's value stays";
}

// The centres must match those in MenuFixture::buildMenu. Area 3 has no row because its station is
// not looked up while a DesertPos exists; the short-frame test sets it by hand.
struct StationCase {
    int area;
    const char* station;
    vec3 centre;
};
void PrintTo(const StationCase& c, std::ostream* os) {
    *os << c.station;
}
const StationCase kStationCaseTable[] = {
    {1, "JunglePos", {0, 2, 0}}, {2, "DesertPos", {100, 2, 0}}, {4, "SnowPos", {100, 2, 100}}};
struct MenuCameraLongFrame : MenuFixture, ::testing::WithParamInterface<StationCase> {};

// The glide covers dt x 5.5 of the way, held at 1: 0.25 x 5.5 = 1.375, so one frame reaches the
// station from anywhere. The orbit then starts from the station, and the facing uses the position
// after the orbit.
TEST_P(MenuCameraLongFrame, ALongFrameLandsOnTheStationThenOrbitsAndFaces) {
    const StationCase& c = GetParam();
    buildMenu();
    GameObject* camera = named("MenuCamera");
    camera->transform().setLocalPosition(vec3(-40, 20, 60));
    menu->SwapeLevels = c.area;
    const double dt = 0.25;  // 0.25 x 5.5 > 1
    frames(1, dt);
    const vec3 station = named(c.station)->transform().position();
    // The orbit turns 5.1 x 0.25 = 1.275 degrees. At 30 units from the axis that is about 0.67
    // units, far above the tolerance, so a missing orbit would show.
    const vec3 expected = aboutY(station, c.centre, 5.1f * 0.25f);
    expectNear(camera->transform().position(), expected, 1e-3f, c.station);
    expectNear(camera->transform().forward(), glm::normalize(c.centre - expected), 1e-4f, std::string(c.station) + " facing");
}

INSTANTIATE_TEST_SUITE_P(MenuFixture, MenuCameraLongFrame, ::testing::ValuesIn(kStationCaseTable));

TEST_F(MenuFixture, AShortFrameGlidesPartOfTheWay) {
    buildMenu();
    GameObject* camera = named("MenuCamera");
    const vec3 p0(0, 10, 60);
    camera->transform().setLocalPosition(p0);
    menu->SwapeLevels = 3;
    cam->MountainPos = named("MountainPos");  // the designer's value (DesertPos is in the scene)
    frames(1, 0.1);
    const vec3 station = named("MountainPos")->transform().position();
    // 0.1 x 5.5 = 0.55 of the way from z 60 to the station's z 70 gives z 65.5. The orbit of 5.1 x
    // 0.1 = 0.51 degrees is applied to that point, not to the station.
    const vec3 glided = p0 + (station - p0) * 0.55f;
    expectNear(camera->transform().position(), aboutY(glided, vec3(0, 2, 100), 0.51f), 1e-3f, "0.55 of the way, then the orbit");
}

struct MenuCameraOutside : MenuFixture, ::testing::WithParamInterface<int> {};

TEST_P(MenuCameraOutside, OutsideTheFourAreasTheCameraHoldsStill) {
    const int area = GetParam();
    buildMenu();
    // The start turns the camera, so it must be over before the pose is set and recorded.
    frames(1);
    GameObject* camera = named("MenuCamera");
    camera->transform().setLocalPosition(vec3(7, 8, 9));
    const quat turn = camera->transform().localRotation();
    menu->SwapeLevels = area;
    frames(10);
    EXPECT_EQ(camera->transform().localPosition(), vec3(7, 8, 9)) << area;
    EXPECT_EQ(camera->transform().localRotation(), turn) << area;
}

// Values on both sides of 1 to 4. The camera's own buttons can reach 0, 5 and 6.
INSTANTIATE_TEST_SUITE_P(MenuFixture, MenuCameraOutside, ::testing::Values(0, 5, 6, -1));
